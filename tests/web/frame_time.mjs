// Frame time of the page in Debian's chromium over 600 frames of a busy level: level 48 (the
// most objects of any level) played with its committed solution (assets/levels/solutions.txt),
// its taps given at their frames. Prints the interval between animation frames and the time of
// the game's own step (update and drawing calls), in milliseconds. A measurement, not a test.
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
  const { page } = await openPage(browser, server.url, `?level=${level}&seed=1`);
  await waitFor(page, (s) => s.frames >= 1, 60000, 'the first frame');
  await page.evaluate(() => Module.ccall('vantorra_reset_stats', null, [], []));
  for (const tap of taps) {
    await waitFor(page, (s) => s.frames >= tap.frame, 60000, `frame ${tap.frame}`);
    await page.mouse.click(tap.x, tap.y);
  }
  const s = await waitFor(page, (st) => st.stats.frames >= frames, 300000, `${frames} frames`);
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
