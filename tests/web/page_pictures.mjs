// Takes the README's pictures of the phone page: the game as an installed app (standalone
// display, no browser around it) in a battle, and the notice a player sees when the browser
// refuses the page its storage.
//
//   scripts/web && NODE_PATH=~/.cache/palisade-web/node/node_modules node tests/web/page_pictures.mjs
import path from 'node:path';

import { serve, launch, phone, checkout, waitFor, tapButtonThat } from './browser.mjs';

const out = path.join(checkout, 'docs', 'screenshots');
// Sharp enough for the README, and a fraction of a ratio-3 picture's size.
const device = { ...phone, deviceScaleFactor: 2 };

const server = await serve();
const browser = await launch();
try {
  {
    const context = await browser.newContext(device);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: 'standalone' }] });
    await page.goto(server.url + '?arg=--bot&arg=--scene=1&arg=--seed=3');
    await waitFor(page, (s) => s.scene === 1 && s.gameTime > 14, 60000);
    const standalone = await page.evaluate(() => matchMedia('(display-mode: standalone)').matches);
    await page.screenshot({ path: path.join(out, 'page_installed.png') });
    console.log(`page_installed.png (display-mode standalone: ${standalone})`);
    await context.close();
  }
  {
    const context = await browser.newContext(device);
    await context.addInitScript(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      };
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await waitFor(page, (s) => s.scene === 0 && s.buttons.length > 0);
    await tapButtonThat(page, (does) => does.endsWith('.RemoveStartMenu'));
    await page.locator('#notice-store').waitFor({ state: 'visible' });
    await page.evaluate(() => document.getElementById('notice-persist')?.remove());
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(out, 'page_storage_notice.png') });
    console.log('page_storage_notice.png');
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
