// Browser test of the page: `mervik serve` on a free port, Debian's Chromium driven by
// puppeteer-core. Loads a bundled example, changes the pile-head shear in the editor, and checks
// that the largest moment plotted is the one the command line gives for that shear; then times
// 50 edits from the edit to the redrawn charts (the median, with the page's 300 ms debounce);
// fails on any error in the browser console.
//
//   node test/browser_test.mjs --mervik ../build/mervik --web ../build/web [--screenshot FILE]
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, k, all) =>
  (a.startsWith('--') ? [...pairs, [a.slice(2), all[k + 1]]] : pairs), []));
const mervik = args.mervik || '../build/mervik';
const webRoot = args.web || '../build/web';
const chromium = args.chromium || '/usr/bin/chromium';
const EXAMPLE = 'examples/pipe_pile_soft_clay.lp6';
const LOAD_LINE = /^1 1 20000\.0 0\.0 100000\.0 1$/m;  // load case 1: V, M, P of the example
const EDITS = 50;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(mervik, ['serve', '--port', '0', '--web', webRoot], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/serving on (http:\/\/[^\s]+)/);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`mervik serve ended with ${code}: ${out}`)));
  });
}

// The largest |moment| of load case 1 as the command line prints it ("max moment 721.4 kip-ft").
function cliMaxMoment(input, dir) {
  const file = join(dir, 'edited.lp6');
  writeFileSync(file, input);
  let out;
  try {
    out = execFileSync(mervik, ['run', file, '--out', dir], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    out = e.stdout;
  }
  const m = out.match(/^Load case 1: .*max moment (-?[0-9.]+) (\S+)/m);
  if (!m) throw new Error(`no load case line in: ${out}`);
  return { value: Number(m[1]), unit: m[2] };
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const { server, url } = await startServer();
const scratch = mkdtempSync(join(tmpdir(), 'mervik-webtest-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1000 });
  const consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  page.on('requestfailed', (r) => {
    if (!r.failure()?.errorText.includes('ERR_ABORTED')) consoleErrors.push(`request failed: ${r.url()}`);
  });

  await page.goto(url, { waitUntil: 'networkidle0' });
  await page.waitForFunction(() => document.querySelectorAll('#examples option').length > 1);
  await page.select('#examples', EXAMPLE);
  await page.waitForFunction(() => window.mervikPage.renders >= 1 && window.mervikPage.charts.moment);
  const original = await page.$eval('#editor', (e) => e.value);
  check(LOAD_LINE.test(original), `the example ${EXAMPLE} holds the load line it is edited at`);

  // One edit: the head shear of load case 1 to V lbs; resolves with the time to the redraw.
  const edit = (shear) => page.evaluate(async (text) => {
    const editor = document.getElementById('editor');
    const before = window.mervikPage.renders;
    const started = performance.now();
    editor.value = text;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((resolve) => {
      const poll = () => (window.mervikPage.renders > before ? resolve() : requestAnimationFrame(poll));
      poll();
    });
    // The charts are drawn on the next frame.
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    return { total: performance.now() - started, ...window.mervikPage.timings };
  }, original.replace(LOAD_LINE, `1 1 ${shear.toFixed(1)} 0.0 100000.0 1`));

  const plottedMaxMoment = () => page.evaluate(() => {
    const { chart } = window.mervikPage.charts.moment;
    let largest = 0;
    for (const v of chart.data[1]) if (v != null && Math.abs(v) > Math.abs(largest)) largest = v;
    return { value: largest, unit: window.mervikPage.result.units.moment };
  });

  const times = [];
  for (let k = 1; k <= EDITS; k++) {
    const shear = 20000 + 500 * k;
    times.push(await edit(shear));
    if (k === 1 || k === EDITS) {
      const plotted = await plottedMaxMoment();
      const cli = cliMaxMoment(original.replace(LOAD_LINE, `1 1 ${shear.toFixed(1)} 0.0 100000.0 1`), scratch);
      const close = plotted.unit === cli.unit && Math.abs(Math.abs(plotted.value) - Math.abs(cli.value)) <= 5e-4 * Math.abs(cli.value);
      check(close, `head shear ${shear} lbs: plotted max moment ${plotted.value.toPrecision(6)} ${plotted.unit}, ` +
        `command line ${cli.value} ${cli.unit}`);
    }
  }
  const totals = times.map((t) => t.total);
  const m = median(totals);
  console.log(`median time from edit to redrawn charts over ${EDITS} edits: ${m.toFixed(0)} ms ` +
    `(of which 300 ms debounce; min ${Math.min(...totals).toFixed(0)} ms, max ${Math.max(...totals).toFixed(0)} ms); ` +
    `median ${median(times.map((t) => t.answer)).toFixed(1)} ms for the run and check answers, ` +
    `${median(times.map((t) => t.draw)).toFixed(1)} ms to draw`);
  check(m < 1500, 'the charts follow the edits within 1.5 s');

  // An LRFD example: its table shows each combination's check as the run gives it.
  const load = async (name) => {
    const before = await page.evaluate(() => window.mervikPage.renders);
    await page.select('#examples', name);
    await page.waitForFunction((n) => window.mervikPage.renders > n, {}, before);
  };
  await load('examples/drilled_shaft_lrfd.lp6');
  const lrfd = await page.evaluate(() => ({
    shown: [...document.querySelectorAll('#lrfd tr')].slice(1).map((tr) => tr.lastChild.textContent),
    run: window.mervikPage.result.lrfd.map((r) => (r.passed == null ? 'N/A' : r.passed ? 'pass' : 'FAIL')),
  }));
  check(lrfd.run.length > 0 && JSON.stringify(lrfd.shown) === JSON.stringify(lrfd.run),
    `LRFD table: ${lrfd.shown.join(', ')}`);

  // A file opened with the button, and one dropped on the page: an input the engine refuses
  // shows its error and the check's findings.
  const rendered = (before) => page.waitForFunction((n) => window.mervikPage.renders > n, {}, before);
  let before = await page.evaluate(() => window.mervikPage.renders);
  const opener = await page.$('#open');
  await opener.uploadFile(new URL('../../examples/pipe_pile_clay_over_sand.lp6', import.meta.url).pathname);
  await rendered(before);
  const opened = await page.evaluate(() => ({
    name: document.getElementById('file-name').textContent,
    cases: window.mervikPage.result.loadCases.length,
  }));
  check(opened.name === 'pipe_pile_clay_over_sand.lp6' && opened.cases === 2, `opened a file: ${JSON.stringify(opened)}`);
  before = await page.evaluate(() => window.mervikPage.renders);
  const refused = readFileSync(new URL('../../tests/fixtures/bad_inputs/load_type_zero.lp6', import.meta.url), 'utf8');
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'load_type_zero.lp6', { type: 'text/plain' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, refused);
  await rendered(before);
  const dropped = await page.evaluate(() => ({
    name: document.getElementById('file-name').textContent,
    status: document.getElementById('status').className,
    message: document.getElementById('messages').textContent,
    findings: document.querySelectorAll('#findings li').length,
  }));
  check(dropped.name === 'load_type_zero.lp6' && dropped.status === 'error' && dropped.message.length > 0 &&
    dropped.findings > 0, `dropped a refused input: status ${dropped.status}, ${dropped.findings} finding(s)`);

  // Downloads: the editor's text, and the report of a run of it.
  const downloads = join(scratch, 'downloads');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const downloaded = async (button, name) => {
    await page.click(button);
    const file = join(downloads, name);
    for (let k = 0; k < 100 && !existsSync(file); k++) await new Promise((r) => setTimeout(r, 100));
    return existsSync(file) ? readFileSync(file, 'utf8') : '';
  };
  const inputText = await downloaded('#download-input', 'load_type_zero.lp6');
  check(inputText === refused, 'Download input saves the editor text');
  const report = await downloaded('#download-report', 'load_type_zero.out');
  check(report.includes('load_type_zero.lp6') && report.length > 1000, `Download report saves the report (${report.length} bytes)`);

  // For the picture: an example with p-y curves and two load cases.
  await load('docs/examples/pipe_pile_py_depths.lp6');
  if (args.screenshot) {
    await page.screenshot({ path: args.screenshot, fullPage: true });
    console.log(`screenshot: ${args.screenshot}`);
  }
  check(consoleErrors.length === 0, `no error in the browser console${consoleErrors.length ? ': ' + consoleErrors.join('; ') : ''}`);
} finally {
  await browser.close();
  server.kill('SIGTERM');
  rmSync(scratch, { recursive: true, force: true });
}
if (failures > 0) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log('browser test passed');
