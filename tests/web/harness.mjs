// What the browser tests share: a static server for the built page on 127.0.0.1, Debian's
// chromium driven by puppeteer-core (never a browser download), and small waits on the game's
// status (vantorra_status, exported by the page).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves the files under `root` (nothing outside it) on a free port of 127.0.0.1.
export async function serve(root) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      const file = normalize(join(base, path === '/' ? '/index.html' : path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The flags under which Debian's chromium draws WebGL headless (swiftshader through ANGLE), and
// plays sound without a first click.
export const CHROMIUM_ARGS = [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required', '--mute-audio',
];

export async function launch(userDataDir, { width = 960, height = 640 } = {}) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    userDataDir,
    defaultViewport: { width, height, deviceScaleFactor: 1 },
  });
  return browser;
}

// Opens the page with the query, collecting its console lines and errors.
export async function openPage(browser, url, query = '') {
  const page = await browser.newPage();
  const log = [];
  const errors = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url + 'index.html' + query, { waitUntil: 'load' });
  return { page, log, errors };
}

export async function status(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('vantorra_status', 'string', [], []));
  });
}

// Waits until `test(status)` holds; throws with the last status after `ms`.
export async function waitFor(page, test, ms, what) {
  const end = Date.now() + ms;
  let last = null;
  for (;;) {
    last = await status(page);
    if (last && test(last)) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// Waits until a console line holds `text` (the game's trace with ?trace=1); returns its index.
export async function waitForLine(log, text, ms, from = 0) {
  const end = Date.now() + ms;
  for (;;) {
    const i = log.findIndex((l, k) => k >= from && l.includes(text));
    if (i >= 0) return i;
    if (Date.now() > end) throw new Error(`never saw ${text}; last lines: ${log.slice(-5).join(' | ')}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function getInt(page, key) {
  return page.evaluate((k) => Module.ccall('vantorra_get_int', 'number', ['string', 'number'], [k, -1]), key);
}

// A tiny test runner: named cases, each passing or failing with a reason; the closing line is the
// plain "N passed, M failed" that CI reads.
export class Runner {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }
  async run(name, fn) {
    const started = Date.now();
    try {
      await fn();
      this.passed++;
      console.log(`ok - ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      this.failed++;
      console.log(`not ok - ${name}: ${e && e.stack ? e.stack : e}`);
    }
  }
  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    return this.failed === 0 ? 0 : 1;
  }
}

export function assert(cond, message) {
  if (!cond) throw new Error(message);
}
