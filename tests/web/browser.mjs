// Shared set-up of the browser tests: the built game served on this machine, and Debian's Chromium
// driven through playwright-core (found through NODE_PATH; scripts/web-test sets it).
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import readline from 'node:readline';
import { before, after } from 'node:test';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const here = path.dirname(fileURLToPath(import.meta.url));
export const checkout = path.resolve(here, '..', '..');
export const buildDir = process.env.PALISADE_WEB_BUILD_DIR || path.join(checkout, 'build-web');

// The phone the tests play on: a landscape phone screen with touch, at a phone's pixel ratio.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Serves the build folder on a free local port; resolves to { url, close }.
export async function serve(folder = buildDir) {
  const server = spawn('python3', [path.join(checkout, 'scripts', 'web-serve'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = readline.createInterface({ input: server.stdout });
  const [line] = await once(lines, 'line');
  return {
    url: line.trim(),
    close: () => server.kill(),
  };
}

function chromiumOnPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {
    encoding: 'utf8',
  }).trim();
}

export async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumOnPath(), headless: true, args });
}

// One server and one browser for a test file: started before its first test and closed after its
// last. The object's `server` and `browser` are there once the first test runs.
export function servedGame() {
  const game = {};
  before(async () => {
    game.server = await serve();
    game.browser = await launch();
  });
  after(async () => {
    await game.browser?.close();
    game.server?.close();
  });
  return game;
}

// Opens the game in a fresh page of `context`, collecting every page error and console error.
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  await page.goto(url + query);
  return { page, problems };
}

// The game's status as the page shows it on the canvas (see src/app/page_status.h).
export async function status(page) {
  return page.evaluate(() => {
    const d = document.getElementById('canvas').dataset;
    return {
      scene: d.scene === undefined ? -1 : Number(d.scene),
      magazine: d.magazine === undefined ? -1 : Number(d.magazine),
      victory: d.victory === 'true',
      missionsWon: Number(d.missionsWon || 0),
      gameTime: d.gameTime === undefined ? -1 : Number(d.gameTime),
      songsRendering: d.songsRendering === undefined ? -1 : Number(d.songsRendering),
      buttons: d.buttons ? JSON.parse(d.buttons) : [],
    };
  });
}

export async function waitFor(page, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await status(page);
    if (what(s)) return s;
    if (Date.now() > end) throw new Error(`timed out; last status ${JSON.stringify({ ...s, buttons: s.buttons.length })}`);
    await page.waitForTimeout(100);
  }
}

// A canvas point (1280x720, origin bottom left) as a page point, the way the game fits its canvas
// into the window: scaled to fit, centred.
export async function pagePoint(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / 1280, box.height / 720);
  const left = box.x + (box.width - 1280 * scale) / 2;
  const top = box.y + (box.height - 720 * scale) / 2;
  return { x: left + x * scale, y: top + (720 - y) * scale };
}

export async function tapCanvas(page, point) {
  const p = await pagePoint(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

// Taps the top-most button on screen that does `what` (a test on its "does" list) and that no
// button drawn over it covers (a panel that takes presses is a button too); false if none.
export async function tapButtonThat(page, what) {
  const s = await status(page);
  const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];
  const covers = ([x, y, w, h], [px, py]) => px >= x && px <= x + w && py >= y && py <= y + h;
  const reachable = s.buttons.filter((b, i) => !s.buttons.slice(i + 1).some((o) => covers(o.rect, centre(b.rect))));
  const button = reachable.reverse().find((b) => b.does.some(what));
  if (!button) return false;
  await tapCanvas(page, centre(button.rect));
  return true;
}

// The colours of a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them): how many
// different ones there are and the share of pixels unlike the top-left one.
export function pictureVariety(png) {
  const zlib = require('node:zlib');
  let pos = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('unexpected PNG kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + i] = (x + predictor) & 0xff;
    }
  }
  const colours = new Set();
  let unlikeCorner = 0;
  const corner = pixels.readUIntBE(0, 3);
  for (let i = 0; i < pixels.length; i += channels) {
    const rgb = pixels.readUIntBE(i, 3);
    colours.add(rgb);
    if (rgb !== corner) unlikeCorner++;
  }
  return { colours: colours.size, changed: unlikeCorner / (width * height) };
}

// Whether the element is shown to the player: displayed, not transparent, of some size, and
// wholly inside the screen.
export async function shownOnScreen(locator) {
  if (!(await locator.isVisible())) return false;
  return locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    for (let e = el; e; e = e.parentElement) if (Number(getComputedStyle(e).opacity) === 0) return false;
    return r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  });
}

// Hides or shows the page as switching tabs or apps does. Headless Chromium keeps every page
// visible, so the page is told through the document's own properties and event.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']])
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The state of the page's sound: 'running', 'suspended', or null before it is made.
export async function soundState(page) {
  return page.evaluate(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null));
}
