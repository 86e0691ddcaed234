// The browser build on a phone-sized touch screen in real Chromium: the title, a battle started
// and fought by touch, a battle won by the built-in player, and the win kept across a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  servedGame, phone, openGame, status, waitFor, tapButtonThat, tapCanvas, pictureVariety, shownOnScreen,
} from './browser.mjs';

const game = servedGame();

const startsMissionOne = (does) => does === 'MainMenuController.StartLevel1' || does === 'SceneLoader.Load:1';
const dismissesTitle = (does) => does.endsWith('.RemoveStartMenu');

// Gets from the title into mission 1 the way a person does: the button that starts it, after
// dismissing the title panel if one stands in the way.
async function tapIntoMissionOne(page) {
  for (let attempt = 0; attempt < 10; attempt++) {
    const s = await status(page);
    if (s.scene === 1) return;
    if (!(await tapButtonThat(page, startsMissionOne))) await tapButtonThat(page, dismissesTitle);
    await page.waitForTimeout(400);
  }
  await waitFor(page, (s) => s.scene === 1, 5000);
}

test('the title renders on the phone screen at its pixel ratio, with no page error', async () => {
  const context = await game.browser.newContext({ ...phone, deviceScaleFactor: 2 });
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  await page.waitForTimeout(300);
  const picture = pictureVariety(await page.locator('#canvas').screenshot());
  assert.ok(picture.colours >= 8, `only ${picture.colours} colours on the canvas`);
  assert.ok(picture.changed > 0.5, `only ${Math.round(picture.changed * 100)}% of the canvas drawn`);
  const fills = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height], page: [innerWidth, innerHeight] };
  });
  assert.deepEqual(fills.css, fills.page, 'the canvas fills the screen');
  assert.deepEqual(fills.pixels, [fills.page[0] * 2, fills.page[1] * 2], 'one canvas pixel per device pixel');
  assert.deepEqual(problems, []);
  await context.close();
});

// There are no threads in the page: the title's song is made a slice in each frame until it is
// complete.
test('the title asks for its song, which is complete a few seconds later', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.songsRendering > 0);
  await waitFor(page, (s) => s.songsRendering === 0, 30000);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a tap on the battle button starts mission 1, and touches on the field fire the gun', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await tapIntoMissionOne(page);
  assert.equal(await sound(), 'running', 'sound plays once the page has been touched');
  await waitFor(page, (s) => s.scene === 1 && s.magazine > 0);
  // A first battle may open with hints that hold the game still; a player can skip them.
  if (await tapButtonThat(page, (does) => does.endsWith('.SkipTutorial'))) await page.waitForTimeout(400);
  const loaded = await status(page);
  // Taps on the open field toward the enemy's side, at the gun's pace, until a round is gone.
  let now = loaded;
  for (let tap = 0; tap < 12 && now.magazine >= loaded.magazine; tap++) {
    await tapCanvas(page, [900, 260]);
    await page.waitForTimeout(600);
    now = await status(page);
  }
  assert.ok(now.magazine < loaded.magazine, `magazine stayed at ${now.magazine}`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the built-in player wins mission 1 in the page, and the win is still saved after a reload', async () => {
  const context = await game.browser.newContext(phone);
  // Every status the page publishes, in order, from its first.
  await context.addInitScript(() => {
    window.__statuses = [];
    new MutationObserver(() => {
      const d = document.getElementById('canvas').dataset;
      window.__statuses.push({ scene: Number(d.scene), victory: d.victory === 'true', won: Number(d.missionsWon) });
    }).observe(document, { subtree: true, attributeFilter: ['data-victory', 'data-missions-won', 'data-scene'] });
  });
  const { page, problems } = await openGame(context, game.server.url, '?arg=--bot&arg=--scene=1');
  await waitFor(page, (s) => s.scene === 1);
  assert.equal((await status(page)).missionsWon, 0, 'a fresh browser has no progress');
  // The bot presses the victory panel's button at once, which records the win in the store.
  const won = Date.now();
  await waitFor(page, (s) => s.missionsWon >= 1, 150000);
  console.log(`# mission 1 won in the page after ${Math.round((Date.now() - won) / 1000)} s`);
  const statuses = await page.evaluate(() => window.__statuses);
  const opening = statuses.find((s) => s.scene === 1);
  assert.ok(opening && !opening.victory, `the battle reported victory before it was fought: ${JSON.stringify(statuses.slice(0, 8))}`);
  // The win goes into the browser's storage after the save; loading the page again (without the
  // bot) starts the game afresh from that storage.
  await page.waitForTimeout(500);
  await page.goto(game.server.url);
  const again = await waitFor(page, (s) => s.scene === 0);
  assert.equal(again.missionsWon, 1);
  assert.deepEqual(problems, []);
  await context.close();
});

test('quitting from the menu starts the page over at the title', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
  assert.ok(await tapButtonThat(page, dismissesTitle), 'the title has a button to go on');
  await page.waitForTimeout(400);
  const reloaded = page.waitForEvent('load');
  assert.ok(await tapButtonThat(page, (does) => does.endsWith('.QuitButton')), 'the menu has a quit button');
  await reloaded;
  await waitFor(page, (s) => s.scene === 0 && s.buttons.some((b) => b.does.some(dismissesTitle)));
  assert.deepEqual(problems, []);
  await context.close();
});

test('a phone held upright is asked to turn, and the hint goes once it is turned', async () => {
  const context = await game.browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  const { page, problems } = await openGame(context, game.server.url);
  await waitFor(page, (s) => s.scene === 0);
  const hint = page.locator('#turn');
  assert.ok(await hint.isVisible());
  assert.match(await hint.textContent(), /turn your phone/i);
  await page.setViewportSize(phone.viewport);
  assert.ok(!(await hint.isVisible()));
  assert.deepEqual(problems, []);
  await context.close();
});

// Each bad option in the address, and what the message must name.
const badOptions = [
  ['--scene=99', /--scene/],
  ['--bogus', /--bogus/],
  ['--weapon=7', /--weapon/],
  ['--bot-skill=god', /--bot-skill/],
  ['--data-dir=/tmp/elsewhere', /--data-dir has no use in the browser/],
];

test('a bad option in the address is shown on the screen with a way out, never a black page', async () => {
  const context = await game.browser.newContext(phone);
  for (const [option, named] of badOptions) {
    const { page, problems } = await openGame(context, game.server.url, `?arg=${encodeURIComponent(option)}`);
    const stop = page.locator('#stop');
    await stop.waitFor({ state: 'visible', timeout: 15000 });
    await page.waitForTimeout(300); // the runtime's own last status comes after the failure
    assert.ok(await shownOnScreen(stop), `${option}: the message is not on the screen`);
    assert.match(await stop.textContent(), named, option);
    const way = stop.getByRole('button', { name: 'Start without options' });
    assert.ok(await shownOnScreen(way), `${option}: no way out on the screen`);
    const size = await stop.locator('p').evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
    assert.ok(size >= 14, `${option}: the advice is ${size} px, too small to read on a phone`);
    if (option === badOptions[0][0]) {
      const loaded = page.waitForEvent('load');
      await way.tap();
      await loaded;
      await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
      assert.ok(!(await stop.isVisible()), 'the message went with the bad option');
    }
    assert.deepEqual(problems, [], option);
    await page.close();
  }
  await context.close();
});

test('on a slow link the loading bar follows the code and the data together', async () => {
  const context = await game.browser.newContext(phone);
  // Samples the bar's width from the page's first moment.
  await context.addInitScript(() => {
    window.__bar = [];
    const sample = () => {
      const fill = document.querySelector('#loading .fill');
      if (fill) window.__bar.push({ at: performance.now(), width: parseFloat(fill.style.width) || 0 });
      if (!window.Module || !Module.calledRun) setTimeout(sample, 50);
    };
    sample();
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 400e3, uploadThroughput: 100e3 });
  await page.goto(game.server.url);
  await waitFor(page, (s) => s.scene === 0, 60000);
  const { bar, wasmDone, dataDone } = await page.evaluate(() => {
    const end = (part) => performance.getEntriesByType('resource').find((r) => r.name.includes(part)).responseEnd;
    return { bar: window.__bar, wasmDone: end('palisade.wasm'), dataDone: end('palisade.data') };
  });
  const between = new Set(bar.filter((b) => b.width > 5 && b.width < 95).map((b) => Math.round(b.width)));
  assert.ok(between.size >= 5, `the bar moved through only ${between.size} steps`);
  const full = bar.find((b) => b.width >= 99);
  const last = Math.max(wasmDone, dataDone);
  assert.ok(!full || full.at >= last - 100, `the bar was full at ${full && full.at.toFixed(0)} ms, the files arrived at ${last.toFixed(0)} ms`);
  await context.close();
});
