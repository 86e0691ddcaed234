// Browser storage that fails: missing, refused or full. The game still starts and plays, a notice
// on the screen says progress is not being kept and why, the save lands once the fault is gone,
// and quitting never hangs on a save that cannot be made.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';

import { servedGame, phone, openGame, status, waitFor, tapButtonThat, shownOnScreen } from './browser.mjs';

const game = servedGame();

// Each fault is in force while the page's address ends in #fault and until the test calls
// `clear` (a reload without #fault starts the page as a healthy one would).
function injectFaults(kind) {
  const on = () => location.hash === '#fault' && !window.__faultCleared;
  if (kind === 'missing') {
    const factory = window.indexedDB;
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => (on() ? undefined : factory) });
  } else if (kind === 'refused') {
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      if (on()) throw new DOMException('The operation is insecure.', 'SecurityError');
      return open.apply(this, args);
    };
  }
}

function collectProblems(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  return problems;
}

async function quota(context, page, bytes) {
  const cdp = await context.newCDPSession(page);
  const origin = new URL(game.server.url).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', bytes === undefined ? { origin } : { origin, quotaSize: bytes });
}

const faults = [
  { kind: 'missing', says: /no storage/ },
  { kind: 'refused', says: /does not let this page keep data/ },
  { kind: 'full', says: /storage for this page is full/ },
];

describe('storage that fails', { concurrency: true }, () => {
  for (const fault of faults) {
    test(`${fault.kind}: the game plays, the notice says why, and the win is saved once the fault is gone`, async () => {
      const context = await game.browser.newContext(phone);
      await context.addInitScript(injectFaults, fault.kind);
      // The quota is set on the page before it first opens its storage.
      const page = await context.newPage();
      const problems = collectProblems(page);
      if (fault.kind === 'full') await quota(context, page, 4096);
      await page.goto(game.server.url + '?arg=--bot&arg=--scene=1#fault');
      const notice = page.locator('#notice-store');
      await waitFor(page, (s) => s.scene === 1);
      await waitFor(page, (s) => s.missionsWon >= 1, 150000);
      await notice.waitFor({ state: 'visible', timeout: 15000 });
      assert.ok(await shownOnScreen(notice), 'the notice is on the screen');
      assert.match(await notice.textContent(), /progress cannot be saved/i);
      assert.match(await notice.textContent(), fault.says);
      // The game goes on: the bot carries on into its next battle or the menu.
      await page.waitForTimeout(1000);
      assert.ok((await status(page)).scene >= 0);

      if (fault.kind === 'full') await quota(context, page, undefined);
      else await page.evaluate(() => { window.__faultCleared = true; });
      await page.waitForFunction(() => /saved again/.test(document.getElementById('notice-store')?.textContent || ''),
        null, { timeout: 45000 });

      await page.goto(game.server.url);
      const again = await waitFor(page, (s) => s.scene === 0);
      assert.equal(again.missionsWon, 1, 'the win was kept once the storage worked again');
      assert.ok(!(await page.locator('#notice-store').isVisible()), 'no notice once storage works');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

test('quitting with the storage full asks before losing progress, and never hangs', async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  const problems = collectProblems(page);
  await quota(context, page, 4096);
  await page.goto(game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  assert.ok(await tapButtonThat(page, (does) => does.endsWith('.RemoveStartMenu')));
  await page.waitForTimeout(400);
  assert.ok(await tapButtonThat(page, (does) => does.endsWith('.QuitButton')));
  const unsaved = page.locator('#unsaved');
  await unsaved.waitFor({ state: 'visible', timeout: 15000 });
  assert.ok(await shownOnScreen(unsaved));
  assert.match(await unsaved.textContent(), /storage for this page is full/);
  // Trying again with the storage still full asks again; with room, it starts over.
  await unsaved.getByRole('button', { name: 'Try again' }).tap();
  await unsaved.waitFor({ state: 'visible', timeout: 15000 });
  await quota(context, page, undefined);
  const reloaded = page.waitForEvent('load');
  await unsaved.getByRole('button', { name: 'Try again' }).tap();
  await reloaded;
  await waitFor(page, (s) => s.scene === 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the first tap asks the browser to keep the progress, and says so when it will not', async () => {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(() => {
    window.__askedToPersist = 0;
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => {
      window.__askedToPersist++;
      return Promise.resolve(false);
    };
  });
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  assert.equal(await page.evaluate(() => window.__askedToPersist), 0, 'not asked before a tap');
  await tapButtonThat(page, (does) => does.endsWith('.RemoveStartMenu'));
  await page.locator('#notice-persist').waitFor({ state: 'visible', timeout: 5000 });
  assert.ok(await shownOnScreen(page.locator('#notice-persist')));
  await page.touchscreen.tap(5, 5);
  assert.equal(await page.evaluate(() => window.__askedToPersist), 1, 'asked once');
  assert.deepEqual(problems, []);
  await context.close();
});

// Earlier builds kept the whole site's progress in one database named after the game's folder.
// Its records, in their layout, are moved there from this page's own database, which is then
// removed: the next visit must start from them and keep them in its own database from then on.
async function keepAsAnEarlierBuildDid(page) {
  await page.evaluate(async () => {
    const request = (req) => new Promise((resolve, reject) => {
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const names = (await indexedDB.databases()).map((d) => d.name).filter((n) => n.startsWith('palisade '));
    if (names.length !== 1) throw new Error(`expected one store of the page's own, found ${names.length}`);
    const own = await request(indexedDB.open(names[0]));
    const records = [];
    await new Promise((resolve, reject) => {
      const cursor = own.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return resolve();
        records.push([cursor.result.key, cursor.result.value]);
        cursor.result.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
    own.close();
    const open = indexedDB.open('/data', 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    const earlier = await request(open);
    const tx = earlier.transaction(['FILE_DATA'], 'readwrite');
    for (const [key, value] of records) tx.objectStore('FILE_DATA').put(value, key);
    await new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    earlier.close();
    await request(indexedDB.deleteDatabase(names[0]));
  });
}

test('progress kept by an earlier build of the page is taken over, not lost', async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  const problems = collectProblems(page);
  await page.goto(game.server.url + '?arg=--bot&arg=--scene=1');
  await waitFor(page, (s) => s.missionsWon >= 1, 150000);
  // Off the game, on the same site, so that no page holds the store while it is moved.
  await page.goto(new URL('palisade.webmanifest', game.server.url).href);
  await keepAsAnEarlierBuildDid(page);
  problems.length = 0; // the manifest's own page asks for an icon the server does not have

  await page.goto(game.server.url);
  const taken = await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  assert.equal(taken.missionsWon, 1, 'the win kept by the earlier build is there');
  // Quitting saves into the page's own store; without the earlier database it is still there.
  assert.ok(await tapButtonThat(page, (does) => does.endsWith('.RemoveStartMenu')));
  await page.waitForTimeout(400);
  const reloaded = page.waitForEvent('load');
  assert.ok(await tapButtonThat(page, (does) => does.endsWith('.QuitButton')));
  await reloaded;
  await waitFor(page, (s) => s.scene === 0);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.deleteDatabase('/data');
    req.onsuccess = resolve;
    req.onerror = () => reject(req.error);
  }));
  await page.reload();
  const again = await waitFor(page, (s) => s.scene === 0);
  assert.equal(again.missionsWon, 1, "and is kept in the page's own store from then on");
  assert.deepEqual(problems, []);
  await context.close();
});
