// The web page in Debian's chromium (make test-web): it loads and runs, draws level 1 as the
// headless host draws it, wins level 1 with a tap at the glass post while the music loops and
// the effects sound, keeps the stars when the browser is closed and opened again, and plays from
// its splash through the menus (mouse, touch and the back key) to a won level.
//
// node tests/web/browser_test.mjs --web build/web --headless-host build/bin/vantorra-headless
//                                 --out build/web-test
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { assert, getInt, launch, openPage, Runner, serve, sleep, waitFor, waitForLine } from './harness.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const webDir = resolve(arg('--web', 'build/web'));
const headlessHost = resolve(arg('--headless-host', 'build/bin/vantorra-headless'));
const out = resolve(arg('--out', 'build/web-test'));
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const profile = join(out, 'chromium-profile');

// Level 1 as the headless tests win it (assets/levels/solutions.txt): a tap in frame 50 closes
// the lesson, a tap in frame 80 smashes the glass post.
const LESSON_TAP = { frame: 50, x: 805, y: 430 };
const GLASS_TAP = { frame: 80, x: 555, y: 468 };
const SHOT_FRAME = 45;

// How close the browser's picture must be to the headless host's: GL ES 2 on swiftshader and
// SDL's software renderer round and filter texels differently, so single pixels differ, mostly at
// edges; the picture as a whole must not.
const TOLERANCE = { meanDiff: 8, pixelDiff: 64, closeShare: 0.95 };

// Compares two PNG files inside the page (the browser decodes them): the mean absolute difference
// per channel, the share of pixels whose channels all differ by at most pixelDiff, and how much
// the first picture varies at all (a blank canvas must not pass).
async function comparePictures(page, a, b, pixelDiff) {
  const urls = [a, b].map((f) => 'data:image/png;base64,' + readFileSync(f).toString('base64'));
  return page.evaluate(async ([ua, ub, limit]) => {
    const load = (u) => new Promise((ok, fail) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = fail;
      img.src = u;
    });
    const [ia, ib] = await Promise.all([load(ua), load(ub)]);
    if (ia.width !== ib.width || ia.height !== ib.height) {
      return { error: `sizes differ: ${ia.width}x${ia.height} and ${ib.width}x${ib.height}` };
    }
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, close = 0, lum = 0, lum2 = 0;
    const n = ia.width * ia.height;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(pa[i + c] - pb[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst <= limit) close++;
      const l = (pa[i] + pa[i + 1] + pa[i + 2]) / 3;
      lum += l;
      lum2 += l * l;
    }
    const mean = lum / n;
    return { meanDiff: sum / (n * 3), closeShare: close / n, spread: Math.sqrt(Math.max(0, lum2 / n - mean * mean)) };
  }, [urls[0], urls[1], pixelDiff]);
}

async function canvasShot(page, file) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.screenshot({ path: file, clip: box });
}

async function tapAtFrame(page, tap) {
  await waitFor(page, (s) => s.frames >= tap.frame, 30000, `frame ${tap.frame}`);
  await page.mouse.click(tap.x, tap.y);
}

const runner = new Runner();
const server = await serve(webDir);
let browser = await launch(profile);
let starsBeforeRestart = null;

try {
  await runner.run('the page loads its data and runs the game in a 960x640 canvas that follows the window', async () => {
    const { page, errors, log } = await openPage(browser, server.url, '?level=1&seed=1&trace=1');
    const s = await waitFor(page, (st) => st.frames >= 30, 60000, '30 frames');
    assert(errors.length === 0, `page errors: ${errors.join('; ')}`);
    assert(s.width === 960 && s.height === 640, `canvas is ${s.width}x${s.height}`);
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    assert(hidden === 'none', 'the loading bar is still shown');
    assert(log.some((l) => l.includes('"ev":"music"')), 'no music was started: ' + log.slice(0, 20).join(' | '));
    // A wider window: the canvas follows up to the 2.2:1 shape, centred, and the game with it.
    await page.setViewport({ width: 1300, height: 500, deviceScaleFactor: 1 });
    const wide = await waitFor(page, (st) => st.width !== 960, 10000, 'the canvas to follow the window');
    assert(wide.width === 1100 && wide.height === 500, `canvas is ${wide.width}x${wide.height} in 1300x500`);
    await page.close();
  });

  await runner.run(`level 1 is drawn as the headless host draws frame ${SHOT_FRAME}`, async () => {
    const { page, errors } = await openPage(browser, server.url, `?level=1&seed=1&frames=${SHOT_FRAME}`);
    await waitFor(page, (st) => st.stopped, 60000, `the page to stop after frame ${SHOT_FRAME}`);
    const webShot = join(out, 'web-level1.png');
    await canvasShot(page, webShot);
    const headlessShot = join(out, 'headless-level1.png');
    execFileSync(headlessHost, ['--level', '1', '--seed', '1', '--frames', String(SHOT_FRAME),
      '--screenshot', `${SHOT_FRAME}:${headlessShot}`], { stdio: 'ignore' });
    const d = await comparePictures(page, webShot, headlessShot, TOLERANCE.pixelDiff);
    console.log(`  picture: ${JSON.stringify(d)} (tolerance ${JSON.stringify(TOLERANCE)})`);
    assert(!d.error, d.error);
    assert(errors.length === 0, `page errors: ${errors.join('; ')}`);
    assert(d.spread > 20, `the browser's picture is nearly flat (spread ${d.spread.toFixed(1)}): nothing drawn`);
    assert(d.meanDiff <= TOLERANCE.meanDiff, `mean difference ${d.meanDiff.toFixed(2)} > ${TOLERANCE.meanDiff}`);
    assert(d.closeShare >= TOLERANCE.closeShare,
      `only ${(100 * d.closeShare).toFixed(1)}% of pixels within ${TOLERANCE.pixelDiff}`);
    await page.close();
  });

  await runner.run('a lost WebGL context comes back with every picture of the level', async () => {
    const { page, log, errors } = await openPage(browser, server.url, `?level=1&seed=1&frames=${SHOT_FRAME + 60}`);
    await waitFor(page, (st) => st.frames >= 10, 60000, 'frame 10');
    // The browser takes the context away and gives it back; the frame count waits meanwhile.
    await page.evaluate(() => new Promise((ok) => {
      const ext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      ext.loseContext();
      setTimeout(() => { ext.restoreContext(); ok(); }, 300);
    }));
    await waitFor(page, (st) => st.stopped, 60000, 'the page to stop');
    assert(log.some((l) => l.includes('took the WebGL context away')), 'the loss was not seen');
    assert(log.some((l) => l.includes('textures are uploaded again')), 'the context did not come back');
    const webShot = join(out, 'web-level1-after-loss.png');
    await canvasShot(page, webShot);
    const headlessShot = join(out, 'headless-level1-late.png');
    execFileSync(headlessHost, ['--level', '1', '--seed', '1', '--frames', String(SHOT_FRAME + 60),
      '--screenshot', `${SHOT_FRAME + 60}:${headlessShot}`], { stdio: 'ignore' });
    const d = await comparePictures(page, webShot, headlessShot, TOLERANCE.pixelDiff);
    console.log(`  picture after the loss: ${JSON.stringify(d)}`);
    assert(errors.length === 0, `page errors: ${errors.join('; ')}`);
    assert(d.spread > 20, 'nothing drawn after the context came back');
    assert(d.meanDiff <= TOLERANCE.meanDiff && d.closeShare >= TOLERANCE.closeShare,
      `the picture after the loss differs: ${JSON.stringify(d)}`);
    await page.close();
  });

  await runner.run('a tap at the glass post wins level 1, with looping music and the effects', async () => {
    const { page, errors } = await openPage(browser, server.url, '?level=1&seed=1');
    await tapAtFrame(page, LESSON_TAP);
    await tapAtFrame(page, GLASS_TAP);
    await waitFor(page, (st) => st.won, 30000, 'the win');
    const audio = await page.evaluate(() => Module.vantorraAudio.state());
    console.log(`  audio: ${JSON.stringify(audio)}`);
    assert(audio.context === 'running', `audio context ${audio.context}`);
    assert(audio.music && audio.music.loop && audio.music.sounding, 'the music does not loop: ' +
      JSON.stringify(audio.music));
    assert(audio.stats.effectsStarted >= 1, 'no effect sounded');
    assert(audio.stats.failed === 0, `${audio.stats.failed} sounds could not be decoded`);
    // The stars are stored when the level is won; give the store its write.
    const end = Date.now() + 10000;
    while ((starsBeforeRestart = await getInt(page, 'level1star')) <= 0 && Date.now() < end) {
      await new Promise((ok) => setTimeout(ok, 100));
    }
    assert(starsBeforeRestart >= 1, `level1star is ${starsBeforeRestart} after the win`);
    await page.waitForFunction(() => Module.vantorraPage.idle(), { timeout: 10000 });
    assert(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  });

  await runner.run('a hidden page pauses the level and its music; shown again, the music plays on', async () => {
    const { page, log } = await openPage(browser, server.url, '?level=1&seed=1&trace=1');
    await waitForLine(log, '"name":"GameLayer"', 60000);
    await page.waitForFunction(() => (Module.vantorraAudio.state().music || {}).sounding, { timeout: 20000 });
    const other = await browser.newPage();
    await other.bringToFront();  // the game's tab is hidden now
    await waitForLine(log, '"name":"PAUSE_GAME"', 10000);
    const away = await page.evaluate(() => Module.vantorraAudio.state().music);
    assert(away.paused && !away.sounding, 'music still plays while hidden: ' + JSON.stringify(away));
    await page.bringToFront();
    await waitForLine(log, 'page shown', 10000);
    await page.waitForFunction(() => Module.vantorraAudio.state().music.sounding, { timeout: 10000 });
    await other.close();
    await page.close();
  });

  await runner.run('after the browser is closed and opened again, level 1 keeps its stars', async () => {
    assert(starsBeforeRestart >= 1, 'the win before did not store stars');
    await browser.close();
    browser = await launch(profile);
    const { page } = await openPage(browser, server.url, '');
    await waitFor(page, (st) => st.frames >= 5, 60000, '5 frames');
    const stars = await getInt(page, 'level1star');
    const best = await getInt(page, 'maxlevel');
    assert(stars === starsBeforeRestart, `level1star is ${stars}, was ${starsBeforeRestart}`);
    assert(best >= 1, `maxlevel is ${best}`);
    await page.close();
  });
  await runner.run('from the splash through the menus to a won level 1, by mouse, touch and Escape', async () => {
    const { page, log, errors } = await openPage(browser, server.url, '?trace=1');
    const taps = () => log.filter((l) => l.includes('"file":"buttontap.mp3"')).length;
    // A click on a button: it says so with its tap sound.
    const click = async (x, y) => {
      const before = taps();
      await page.mouse.click(x, y);
      const end = Date.now() + 10000;
      while (taps() <= before) {
        if (Date.now() > end) throw new Error(`no button at ${x},${y}`);
        await sleep(50);
      }
    };
    await waitForLine(log, '"name":"IntroScene"', 60000);
    await waitForLine(log, '"name":"MainMenuScene"', 60000);
    await waitForLine(log, '"name":"END_INTRO"', 60000);
    await sleep(1000);  // the buttons hop up
    await click(900, 580);  // the settings button
    await sleep(1000);  // the cluster unfolds
    await click(900, 480);  // the credits
    await waitForLine(log, '"name":"CreditsScene","open":true', 20000);
    await page.keyboard.press('Escape');  // the back key closes the credits
    await waitForLine(log, '"name":"CreditsScene","open":false', 20000);
    await sleep(300);
    await click(900, 563);  // fold the cluster
    await click(480, 580);  // play
    await waitForLine(log, '"name":"SelectLevelScene"', 30000);
    await sleep(5000);  // the chapter strip comes in
    await page.mouse.click(480, 320);  // the first chapter's card
    await sleep(2500);  // the eggs come in
    await page.mouse.click(133, 150);  // its first egg
    const inLevel = await waitForLine(log, '"name":"GameLayer"', 30000);
    await sleep(1500);  // the lesson opens
    const before = taps();
    await page.touchscreen.tap(LESSON_TAP.x, LESSON_TAP.y);  // a finger closes it
    await sleep(500);
    assert(taps() === before + 1, 'the finger on the lesson was not taken as one tap');
    await page.mouse.click(GLASS_TAP.x, GLASS_TAP.y);
    await waitForLine(log, '"name":"WIN_LEVEL"', 30000, inLevel);
    const sounds = log.filter((l) => l.includes('"ev":"sound"')).length;
    assert(sounds >= 5, `only ${sounds} effects on the way`);
    assert(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  });
  await runner.run('the maker\'s page from the settings opens in a new tab', async () => {
    const { page, log } = await openPage(browser, server.url, '?trace=1');
    // The tab itself is not opened: nothing may leave this machine. window.open is recorded.
    await page.evaluate(() => {
      window.__opened = [];
      window.open = (...args) => { window.__opened.push(args); return {}; };
    });
    await waitForLine(log, '"name":"END_INTRO"', 60000);
    await sleep(1000);
    await page.mouse.click(900, 580);  // the settings button
    await sleep(1500);  // the cluster unfolds
    await page.mouse.click(810, 275);  // the first of the maker's pages
    await page.waitForFunction(() => window.__opened.length > 0, { timeout: 10000 });
    const [url, target, features] = (await page.evaluate(() => window.__opened))[0];
    assert(/^https?:\/\//.test(url), `opened ${url}`);
    assert(target === '_blank' && /noopener/.test(features), `opened as ${target} ${features}`);
    assert(log.some((l) => l.includes('links: opening')), 'the host did not log the link');
    await page.close();
  });

  await runner.run('the back key on the title leaves the game for the page\'s start', async () => {
    const { page, log } = await openPage(browser, server.url, '?trace=1&lang=de');
    await waitForLine(log, '"name":"END_INTRO"', 60000);
    const navigation = page.waitForNavigation({ timeout: 20000 });
    await page.keyboard.press('Escape');
    await navigation;
    assert(log.some((l) => l.includes('exit requested')), 'the game did not ask to exit');
    assert(new URL(page.url()).search === '', `the page came back as ${page.url()}`);
    await waitFor(page, (st) => st.frames >= 5, 60000, 'the game to run again');
    await page.close();
  });
} finally {
  await browser.close();
  server.close();
}
process.exit(runner.finish());
