// The page as an installed app: its manifest and icons, a start and a battle with the network
// off after one visit, a new build replacing the old one's files, and the files sent compressed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { servedGame, serve, phone, openGame, status, waitFor, buildDir } from './browser.mjs';

const game = servedGame();

// Asks the page `question` (an async function of `arg`) until it answers true.
async function until(page, question, arg, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(question, arg))) {
    if (Date.now() > end) throw new Error(`timed out waiting until ${what}`);
    await page.waitForTimeout(1000);
  }
}

// Resolves to the cache's name once the page's service worker controls it and holds every file
// it lists.
async function keptForOffline(page) {
  await until(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).length >= 8;
  }, null, 'the page is kept for offline play');
  return (await page.evaluate(() => caches.keys()))[0];
}

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('ascii'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the manifest and the icons it names load, and the page links them', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url);
  const link = await page.locator('link[rel=manifest]').getAttribute('href');
  const manifest = await (await context.request.get(new URL(link, game.server.url).href)).json();
  assert.equal(manifest.name, 'Palisade');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
  const sizes = [];
  for (const icon of manifest.icons) {
    const got = await context.request.get(new URL(icon.src, game.server.url).href);
    assert.equal(got.headers()['content-type'], 'image/png');
    const [w, h] = pngSize(await got.body());
    assert.equal(`${w}x${h}`, icon.sizes);
    sizes.push(w);
  }
  assert.deepEqual(sizes.sort((a, b) => a - b), [192, 512]);
  const touch = await page.locator('link[rel=apple-touch-icon]').getAttribute('href');
  assert.deepEqual(pngSize(await (await context.request.get(new URL(touch, game.server.url).href)).body()), [180, 180]);
  assert.deepEqual(problems, []);
  await context.close();
});

test('after one visit the game starts and a battle plays with the network off', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  await keptForOffline(page);
  await context.setOffline(true);
  await page.goto(game.server.url + '?arg=--bot&arg=--scene=1');
  const start = await waitFor(page, (s) => s.scene === 1 && s.magazine >= 0, 20000);
  await waitFor(page, (s) => s.gameTime > start.gameTime + 5, 20000);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a new build replaces the old one: its files are served, and the old ones dropped', async () => {
  // A copy of the build to change as a new build would.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'palisade-build-'));
  for (const name of fs.readdirSync(buildDir)) {
    const from = path.join(buildDir, name);
    if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(folder, name));
  }
  const copy = await serve(folder);
  try {
    const context = await game.browser.newContext(phone);
    const { page, problems } = await openGame(context, copy.url);
    await waitFor(page, (s) => s.scene === 0);
    const oldCache = await keptForOffline(page);

    // The new build: another page and another worker version (compressed copies left out, so
    // the server sends these very files).
    const marked = fs.readFileSync(path.join(folder, 'palisade.html'), 'utf8')
      .replace('<title>', '<meta name="palisade-build" content="new"><title>');
    fs.writeFileSync(path.join(folder, 'palisade.html'), marked);
    const worker = fs.readFileSync(path.join(folder, 'palisade-sw.js'), 'utf8');
    fs.writeFileSync(path.join(folder, 'palisade-sw.js'), worker.replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-new'"));
    for (const name of ['palisade.html', 'palisade-sw.js'])
      for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(folder, name + suffix), { force: true });

    // The next visit finds the new worker, which fetches the new files and then drops the old
    // ones; the page it opened on still plays.
    await page.reload();
    await until(page, async (old) => {
      const worker = await navigator.serviceWorker.getRegistration();
      const names = await caches.keys();
      // The browser looks for a new worker on each visit; on a busy machine a look can fail, and
      // the page may ask again, as it would on its next visit.
      if (!worker.installing && !worker.waiting && !names.some((n) => n !== old)) worker.update().catch(() => {});
      return names.length === 1 && names[0] !== old && !!worker.active && !worker.installing && !worker.waiting;
    }, oldCache, 'the new build is kept and the old one dropped', 90000);
    await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
    // The visit after that is the new build.
    await page.reload();
    await waitFor(page, (s) => s.scene === 0);
    assert.equal(await page.locator('meta[name=palisade-build]').getAttribute('content'), 'new');
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    copy.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the server sends the files compressed as the build wrote them', async () => {
  const context = await game.browser.newContext(phone);
  const sizes = {};
  let total = 0;
  for (const name of ['palisade.html', 'palisade.js', 'palisade.wasm', 'palisade.data']) {
    for (const encoding of ['br', 'gzip']) {
      const got = await context.request.get(new URL(name, game.server.url).href, { headers: { 'Accept-Encoding': encoding } });
      assert.equal(got.headers()['content-encoding'], encoding, `${name} with ${encoding}`);
      const body = await got.body(); // decoded by the client
      assert.equal(body.length, fs.statSync(path.join(buildDir, name)).size, `${name} decodes whole`);
    }
    const sent = fs.statSync(path.join(buildDir, name + '.br')).size;
    sizes[name] = sent;
    total += sent;
  }
  console.log(`# sent with brotli: ${Object.entries(sizes).map(([n, b]) => `${n} ${(b / 1024).toFixed(0)} KiB`).join(', ')}; all ${(total / 1024).toFixed(0)} KiB`);
  await context.close();
});
