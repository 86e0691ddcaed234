import { serve, launch, phone, buildDir } from '../tests/web/browser.mjs';
const starts = Number(process.env.N || 5);
function hooks() {
  window.__t = { marks: {} };
  const mark = (k) => { if (!(k in window.__t.marks)) window.__t.marks[k] = performance.now(); };
  Object.defineProperty(window, 'Module', {
    configurable: true,
    set(m) {
      mark('module');
      m.preRun = [].concat(m.preRun || [], () => mark('preRun'));
      const ori = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () { mark('runtime'); if (ori) return ori.apply(this, arguments); };
      m.preMainLoop = () => mark('firstFrameStart');
      m.postMainLoop = () => mark('firstFrame');
      const oriMon = m.monitorRunDependencies;
      m.monitorRunDependencies = function (n) { if (n === 0) mark('depsDone'); if (oriMon) return oriMon.apply(this, arguments); };
      Object.defineProperty(window, 'Module', { value: m, writable: true, configurable: true });
    },
  });
}
const server = await serve();
const browser = await launch();
const show = (label, m) => console.log(label, Object.entries(m).sort((a,b)=>a[1]-b[1]).map(([k,v]) => `${k}=${v.toFixed(0)}`).join(' '));
async function load(page) {
  await page.goto(server.url);
  await page.waitForFunction(() => window.__t.marks.firstFrame > 0, null, { timeout: 60000 });
  return page.evaluate(() => window.__t.marks);
}
for (let i = 0; i < starts; i++) {
  const ctx = await browser.newContext(phone); await ctx.addInitScript(hooks);
  const page = await ctx.newPage(); show('cold', await load(page)); await ctx.close();
}
const ctx = await browser.newContext(phone); await ctx.addInitScript(hooks);
const page = await ctx.newPage();
await load(page);
await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
await page.waitForTimeout(1000);
for (let i = 0; i < starts; i++) show('warm', await load(page));
await ctx.close(); await browser.close(); server.close();
