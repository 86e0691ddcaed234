// A page hidden mid-battle (another tab, another app, the screen off): the battle pauses and the
// sound stops; shown again, the sound comes back and the battle waits on its pause panel.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { servedGame, phone, openGame, status, waitFor, tapCanvas, setHidden, soundState } from './browser.mjs';

const game = servedGame();

const resumes = (s) => s.buttons.some((b) => b.does.includes('GameplayController.ResumeGame'));

// Game time as the battle's clock shows it, read twice a short while apart.
async function timeRuns(page) {
  const before = (await status(page)).gameTime;
  await page.waitForTimeout(600);
  return (await status(page)).gameTime > before;
}

test('hiding the page pauses the battle and silences it; showing it brings the sound back, still paused', async () => {
  const context = await game.browser.newContext(phone);
  const { page, problems } = await openGame(context, game.server.url, '?arg=--bot&arg=--scene=1');
  await waitFor(page, (s) => s.scene === 1 && s.magazine >= 0);
  // A touch lets the page make sound; then the battle runs.
  await tapCanvas(page, [900, 260]);
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
    null, { timeout: 10000 });
  await page.waitForTimeout(1500);
  assert.ok(!resumes(await status(page)), 'the battle runs before the page is hidden');
  assert.ok(await timeRuns(page), 'game time runs before the page is hidden');

  await setHidden(page, true);
  await page.waitForTimeout(300);
  assert.equal(await soundState(page), 'suspended', 'silent while hidden');
  await waitFor(page, resumes, 3000);
  assert.ok(!(await timeRuns(page)), 'game time stands still while hidden');

  await setHidden(page, false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  await page.waitForTimeout(1000);
  assert.ok(resumes(await status(page)), 'the pause panel waits for the player');
  assert.ok(!(await timeRuns(page)), 'the battle stays paused until the player resumes it');
  assert.deepEqual(problems, []);
  await context.close();
});
