// The browser build in headless Chromium on an 844x390 phone screen: how long the first frame of
// the title takes from the start of the page load, frames per second and the game's own work per
// frame in a crowded battle at device pixel ratio 1 and 3 (side by side in one run, same battle,
// same seed), and the download size of the four files with gzip.
//
//   scripts/web && NODE_PATH=~/.cache/palisade-web/node/node_modules node bench/web_page.mjs
//   PALISADE_BENCH_SECONDS=10 (measured seconds per ratio, after the battle has filled up)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { serve, launch, phone, buildDir, waitFor } from '../tests/web/browser.mjs';

const measured = Number(process.env.PALISADE_BENCH_SECONDS || 10);
// War mode with the built-in player buying troops: both armies keep coming, so the field fills.
const crowded = '?arg=--bot&arg=--scene=33&arg=--seed=7';
const fillUp = 25;

// Installed before the page's scripts: times every call of the game's frame and the first one.
function timeFrames() {
  window.__frames = { first: 0, work: [], starts: [] };
  let started = 0;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(m) {
      m.preMainLoop = () => {
        started = performance.now();
      };
      m.postMainLoop = () => {
        const now = performance.now();
        if (!window.__frames.first) window.__frames.first = now;
        window.__frames.work.push(now - started);
        window.__frames.starts.push(started);
      };
      Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
    },
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] || 0;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] || 0;
}

async function firstTitleFrame(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.__frames.first > 0, null, { timeout: 20000 });
  const ms = await page.evaluate(() => window.__frames.first);
  await context.close();
  return ms;
}

async function battleAt(browser, url, ratio) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: ratio });
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  await page.goto(url + crowded);
  await waitFor(page, (s) => s.scene === 33, 20000);
  await page.waitForTimeout(fillUp * 1000);
  await page.evaluate(() => {
    window.__frames.work = [];
    window.__frames.starts = [];
  });
  await page.waitForTimeout(measured * 1000);
  const { work, starts, pixels } = await page.evaluate(() => ({
    ...window.__frames,
    pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  }));
  await context.close();
  const gaps = starts.slice(1).map((t, i) => t - starts[i]);
  return {
    ratio,
    pixels,
    fps: work.length / measured,
    frameGap: median(gaps),
    work: median(work),
    work95: percentile(work, 0.95),
  };
}

const server = await serve();
const browser = await launch();
try {
  const first = await firstTitleFrame(browser, server.url);
  const one = await battleAt(browser, server.url, 1);
  const three = await battleAt(browser, server.url, 3);
  console.log(`first title frame: ${first.toFixed(0)} ms after the page load began (target 2000 ms)`);
  console.log('crowded battle (war mode, built-in player), 844x390:');
  for (const r of [one, three]) {
    console.log(
      `  ratio ${r.ratio}: ${r.pixels.join('x')} px, ${r.fps.toFixed(1)} fps, frame every ${r.frameGap.toFixed(2)} ms,` +
        ` game work ${r.work.toFixed(2)} ms median / ${r.work95.toFixed(2)} ms 95th`,
    );
  }
  console.log(`  ratio 3 / ratio 1: work x${(three.work / Math.max(one.work, 1e-6)).toFixed(2)}, fps x${(three.fps / one.fps).toFixed(2)}`);
  console.log('download (gzip -9):');
  let total = 0;
  for (const ext of ['html', 'js', 'wasm', 'data']) {
    const bytes = fs.readFileSync(path.join(buildDir, `palisade.${ext}`));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`  palisade.${ext}: ${(bytes.length / 1024).toFixed(0)} KiB, ${(packed / 1024).toFixed(0)} KiB gzipped`);
  }
  console.log(`  all four: ${(total / 1024).toFixed(0)} KiB gzipped`);
} finally {
  await browser.close();
  server.close();
}
