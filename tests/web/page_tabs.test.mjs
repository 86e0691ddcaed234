// Two tabs of the game on one site: one holds the progress, the other says so and offers to take
// over, and no tab ever writes an older copy over a newer one.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { servedGame, phone, openGame, status, waitFor, setHidden, shownOnScreen } from './browser.mjs';

const game = servedGame();

async function playHere(page) {
  const panel = page.locator('#elsewhere');
  await panel.waitFor({ state: 'visible', timeout: 15000 });
  assert.ok(await shownOnScreen(panel), 'the other tab is named on the screen');
  await panel.getByRole('button', { name: 'Play here' }).tap();
}

test('a second tab takes over the progress, and the first one never writes over its win', async () => {
  const context = await game.browser.newContext(phone);
  // Tab B sits on the title and holds the progress.
  const b = await openGame(context, game.server.url);
  await waitFor(b.page, (s) => s.scene === 0 && s.buttons.length > 0);
  // Tab A opens: the game is open elsewhere, and A does not start until the player says so.
  const a = await openGame(context, game.server.url, '?arg=--bot&arg=--scene=1');
  await a.page.locator('#elsewhere').waitFor({ state: 'visible', timeout: 15000 });
  assert.match(await a.page.locator('#elsewhere').textContent(), /open in another tab/);
  assert.equal((await status(a.page)).scene, -1, 'the second tab waits before it starts');
  await playHere(a.page);
  // B lets go and says where the game went; A plays and wins.
  await b.page.locator('#elsewhere').waitFor({ state: 'visible', timeout: 15000 });
  assert.match(await b.page.locator('#elsewhere').textContent(), /played in another tab/);
  await waitFor(a.page, (s) => s.scene === 1, 20000);
  await waitFor(a.page, (s) => s.missionsWon >= 1, 150000);
  await a.page.waitForTimeout(500);
  // B, hidden with its older copy, saves nothing.
  await setHidden(b.page, true);
  await b.page.waitForTimeout(500);
  await setHidden(b.page, false);
  // A third tab taking over reads the win.
  const c = await openGame(context, game.server.url);
  await playHere(c.page);
  const seen = await waitFor(c.page, (s) => s.scene === 0, 20000);
  assert.equal(seen.missionsWon, 1, 'the win survived the older tab');
  // B taking back over reads it too.
  const reloaded = b.page.waitForEvent('load');
  await playHere(b.page);
  await reloaded;
  const back = await waitFor(b.page, (s) => s.scene === 0, 20000);
  assert.equal(back.missionsWon, 1);
  await c.page.locator('#elsewhere').waitFor({ state: 'visible', timeout: 15000 });
  for (const tab of [a, b, c]) assert.deepEqual(tab.problems, []);
  await context.close();
});
