// The browser build in headless Chromium on an 844x390 phone screen, side by side in one run:
// - what the page moves over the network on a first visit, file by file, as the server sends it
//   (compressed), next to the brotli copies the build wrote;
// - the first frame of the title from the start of the page load: a cold load (a new browser
//   profile, over this machine's loopback and over an emulated phone link) and a warm one (the
//   same profile again, the files from the page's service worker);
// - the title's first seconds on a cold load: the longest frame, of the first two (which build
//   the title) and of the later ones, and the longest while its song is still being rendered (the
//   page shows how many songs are on the canvas's data), with the time from the first frame
//   until the song was ready;
// - frames per second and the game's own work per frame in a crowded battle at device pixel
//   ratio 1 and 3 (same battle, same seed).
//
//   scripts/web && NODE_PATH=~/.cache/palisade-web/node/node_modules node bench/web_page.mjs
//   PALISADE_BENCH_SECONDS=10 (measured seconds per ratio, after the battle has filled up)
//   PALISADE_BENCH_STARTS=5   (loads of each kind; the median is reported)
//   PALISADE_BENCH_TITLE=6    (seconds of the title watched after its first frame)
//   PALISADE_BENCH_ONLY=title (measure only the parts named, of: sent, start, title, battle)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { serve, launch, phone, buildDir, waitFor } from '../tests/web/browser.mjs';

const measured = Number(process.env.PALISADE_BENCH_SECONDS || 10);
const starts = Number(process.env.PALISADE_BENCH_STARTS || 5);
const titleSeconds = Number(process.env.PALISADE_BENCH_TITLE || 6);
const only = (process.env.PALISADE_BENCH_ONLY || 'sent,start,title,battle').split(',');
// War mode with the built-in player buying troops: both armies keep coming, so the field fills.
const crowded = '?arg=--bot&arg=--scene=33&arg=--seed=7';
const fillUp = 25;
// A phone on a good mobile link: 12 Mbit/s down, 3 up, 60 ms each way.
const phoneLink = { offline: false, latency: 60, downloadThroughput: 1.5e6, uploadThroughput: 375e3 };

// Installed before the page's scripts: times every call of the game's frame and the first one.
function timeFrames() {
  window.__frames = { first: 0, work: [], starts: [], songReady: 0 };
  let started = 0;
  // The moment the page first shows no song left to render after it showed one, to the frame.
  let songAsked = false;
  const watchSongs = () => {
    const d = document.getElementById('canvas')?.dataset;
    if (!d || d.songsRendering === undefined) return;
    if (d.songsRendering !== '0') songAsked = true;
    else if (songAsked && !window.__frames.songReady) window.__frames.songReady = performance.now();
  };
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
        watchSongs();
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

async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.__frames.first > 0, null, { timeout: 60000 });
  return page.evaluate(() => window.__frames.first);
}

// What a first visit moves, by file: the compressed body and the encoding it came in.
async function transfer(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const files = new Map();
  cdp.on('Network.responseReceived', (e) => {
    files.set(e.requestId, { name: new URL(e.response.url).pathname.split('/').pop(), encoding: e.response.headers['Content-Encoding'] || e.response.headers['content-encoding'] || 'none' });
  });
  cdp.on('Network.loadingFinished', (e) => {
    if (files.has(e.requestId)) files.get(e.requestId).bytes = e.encodedDataLength;
  });
  await page.goto(url);
  await waitFor(page, (s) => s.scene === 0, 60000);
  await page.waitForTimeout(500);
  await context.close();
  // The service worker's own copies come after the page; they are the same files again.
  const byName = new Map();
  for (const f of files.values()) if (f.bytes !== undefined && !byName.has(f.name)) byName.set(f.name, f);
  return [...byName.values()];
}

// A new phone profile whose page times its frames, behind the emulated link if one is given.
async function timedPhone(browser, link) {
  const context = await browser.newContext(phone);
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  if (link) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.emulateNetworkConditions', link);
  }
  return { context, page };
}

// Cold: a new profile each time. Warm: one profile, kept for offline play by its first visit.
async function startUp(browser, url, link) {
  const cold = [];
  for (let i = 0; i < starts; i++) {
    const { context, page } = await timedPhone(browser, link);
    cold.push(await firstFrame(page, url));
    await context.close();
  }
  const { context, page } = await timedPhone(browser, link);
  await firstFrame(page, url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1000);
  const warm = [];
  for (let i = 0; i < starts; i++) warm.push(await firstFrame(page, url));
  await context.close();
  return { cold: median(cold), warm: median(warm) };
}

// A cold load of the title, watched for its first seconds: the longest frame of all, and the
// longest before the page showed its song ready (the song is asked for by the title's first frame).
const startUpFrames = 2;

async function titleFrames(browser, url) {
  const runs = [];
  for (let i = 0; i < starts; i++) {
    const { context, page } = await timedPhone(browser, null);
    const first = await firstFrame(page, url);
    await page.waitForTimeout(titleSeconds * 1000);
    const { work, starts: frameStarts, songReady } = await page.evaluate(() => window.__frames);
    await context.close();
    // The first two frames build the title's text and pictures, song or no song.
    const later = work.slice(startUpFrames);
    const rendering = later.filter((_, k) => songReady && frameStarts[k + startUpFrames] < songReady);
    // The same title once its song is ready: what the machine gives a frame without the song.
    const afterSong = later.filter((_, k) => songReady && frameStarts[k + startUpFrames] >= songReady);
    const gaps = frameStarts.slice(1).map((t, k) => t - frameStarts[k]);
    runs.push({
      longest: Math.max(...work),
      startUp: Math.max(...work.slice(0, startUpFrames)),
      later: Math.max(...later),
      longestGap: Math.max(...gaps),
      whileRendering: rendering.length ? Math.max(...rendering) : NaN,
      afterSong: afterSong.length ? Math.max(...afterSong) : NaN,
      songAfter: songReady ? songReady - first : NaN,
      over: later.filter((w) => w > 8).length,
    });
  }
  // A figure no run could give (no song seen ready) is left out, and is n/a when none gave it.
  const of = (key) => runs.map((r) => r[key]).filter((v) => !Number.isNaN(v));
  return {
    runs,
    median: (key) => (of(key).length ? median(of(key)) : NaN),
    worst: (key) => (of(key).length ? Math.max(...of(key)) : NaN),
  };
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
  const { work, starts: frameStarts, pixels } = await page.evaluate(() => ({
    ...window.__frames,
    pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  }));
  await context.close();
  const gaps = frameStarts.slice(1).map((t, i) => t - frameStarts[i]);
  return {
    ratio,
    pixels,
    fps: work.length / measured,
    frameGap: median(gaps),
    work: median(work),
    work95: percentile(work, 0.95),
  };
}

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(' ');

const server = await serve();
const browser = await launch();
try {
  console.log(`machine: ${os.cpus().length} cores, load average ${load()} at the start`);
  if (only.includes('sent')) {
    const sent = await transfer(browser, server.url);
    console.log('first visit, as sent (compressed by the server from the build\'s copies):');
    let total = 0;
    for (const f of sent) {
      total += f.bytes;
      console.log(`  ${f.name}: ${kib(f.bytes)} (${f.encoding})`);
    }
    console.log(`  all: ${kib(total)} (${(total / 1e6).toFixed(2)} MB; target 1.3 MB)`);
    let brotli = 0;
    const lines = [];
    for (const name of fs.readdirSync(buildDir).sort()) {
      if (!name.endsWith('.br')) continue;
      const raw = fs.statSync(path.join(buildDir, name.slice(0, -3))).size;
      const packed = fs.statSync(path.join(buildDir, name)).size;
      brotli += packed;
      lines.push(`  ${name.slice(0, -3)}: ${kib(raw)}, ${kib(packed)} with brotli`);
    }
    const icons = fs.readdirSync(buildDir).filter((n) => /^icon-\d+\.png$/.test(n)).reduce((sum, n) => sum + fs.statSync(path.join(buildDir, n)).size, 0);
    console.log('the build\'s brotli copies (sent where the browser asks for brotli, as over HTTPS):');
    for (const line of lines) console.log(line);
    console.log(`  icons: ${kib(icons)}; all with brotli: ${kib(brotli + icons)} (${((brotli + icons) / 1e6).toFixed(2)} MB)`);
  }

  if (only.includes('start')) {
    const loopback = await startUp(browser, server.url, null);
    const mobile = await startUp(browser, server.url, phoneLink);
    console.log(`first title frame after the page load began (median of ${starts}; load ${load()}):`);
    console.log(`  loopback:   cold ${loopback.cold.toFixed(0)} ms, warm ${loopback.warm.toFixed(0)} ms (warm / cold ${(loopback.warm / loopback.cold).toFixed(2)})`);
    console.log(`  phone link: cold ${mobile.cold.toFixed(0)} ms, warm ${mobile.warm.toFixed(0)} ms (warm / cold ${(mobile.warm / mobile.cold).toFixed(2)}; target at most 0.33)`);
  }

  if (only.includes('title')) {
    const title = await titleFrames(browser, server.url);
    const ms = (v) => (Number.isNaN(v) ? 'n/a' : `${v.toFixed(1)} ms`);
    console.log(`the title's first ${titleSeconds} s on a cold load (median of ${starts}, worst in brackets; load ${load()}):`);
    const figure = (key) => `${ms(title.median(key))} (${ms(title.worst(key))})`;
    console.log(`  longest frame (game work): ${figure('longest')}; longest gap between frames ${figure('longestGap')}`);
    console.log(`  of the first ${startUpFrames} frames: ${figure('startUp')}; of the later ones: ${figure('later')}`);
    console.log(`  longest later frame while the song renders: ${figure('whileRendering')}, after it is ready: ${figure('afterSong')}`);
    console.log(`  song ready ${figure('songAfter')} after the first frame`);
    console.log(`  later frames over 8 ms of work: ${title.runs.map((r) => r.over).join(', ')}`);
  }

  if (only.includes('battle')) {
    const one = await battleAt(browser, server.url, 1);
    const three = await battleAt(browser, server.url, 3);
    console.log(`crowded battle (war mode, built-in player), 844x390 (load ${load()}):`);
    for (const r of [one, three]) {
      console.log(
        `  ratio ${r.ratio}: ${r.pixels.join('x')} px, ${r.fps.toFixed(1)} fps, frame every ${r.frameGap.toFixed(2)} ms,` +
          ` game work ${r.work.toFixed(2)} ms median / ${r.work95.toFixed(2)} ms 95th`,
      );
    }
    console.log(`  ratio 3 / ratio 1: work x${(three.work / Math.max(one.work, 1e-6)).toFixed(2)}, fps x${(three.fps / one.fps).toFixed(2)}`);
  }
} finally {
  await browser.close();
  server.close();
}
