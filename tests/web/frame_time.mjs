// Frame time of the page in Debian's chromium over 600 frames of a busy level: level 48 (the
// most objects of any level) played with its committed solution (assets/levels/solutions.txt),
// its taps given in their frames, each animation frame one step of 1/60 s. Prints the interval
// between animation frames and the time of the game's own step (update and drawing calls), in
// milliseconds. A measurement, not a test; "won" shows the browser's game (Box2D compiled to
// wasm) winning in the frame the headless host wins in (651).
//
// node tests/web/frame_time.mjs [--web build/web] [--level 48] [--frames 600]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openPage, serve, status, waitFor } from './harness.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(arg('--web', join(root, 'build/web')));
const level = Number(arg('--level', '48'));
const frames = Number(arg('--frames', '600'));

const line = readFileSync(join(root, 'assets/levels/solutions.txt'), 'utf8')
  .split('\n').find((l) => l.startsWith(`${level} `));
const taps = [...(line || '').matchAll(/--tap (\d+):(\d+),(\d+)/g)].map((m) => ({
  frame: Number(m[1]), x: Number(m[2]), y: Number(m[3]) }));

const server = await serve(webDir);
const profile = mkdtempSync(join(tmpdir(), 'vantorra-frame-time-'));
const browser = await launch(profile);
try {
  // Fixed 1/60 s steps (?frames) and the taps in their frames (?tap), as the headless host plays
  // the solution.
  // The first 60 frames (the level's build among them) are left out of the figures.
  const query = `?level=${level}&seed=1&frames=${frames + 60}` +
    taps.map((t) => `&tap=${t.frame}:${t.x},${t.y}`).join('');
  const { page } = await openPage(browser, server.url, query);
  await waitFor(page, (s) => s.frames >= 60, 60000, "frame 60");
  await page.evaluate(() => Module.ccall('vantorra_reset_stats', null, [], []));
  const s = await waitFor(page, (st) => st.stopped, 300000, `frame ${frames + 60}`);
  const gl = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl');
    const info = g && g.getExtension('WEBGL_debug_renderer_info');
    return info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  console.log(JSON.stringify({ level, taps: taps.length, won: s.won, size: `${s.width}x${s.height}`, gl,
                               ...s.stats }));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
