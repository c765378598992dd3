// Browser test of the page: `mervik serve` on a free port, Debian's Chromium driven by
// puppeteer-core. Loads a bundled example, changes the pile-head shear in the model's form, and
// checks that the largest moment plotted is the one the command line gives for that shear and
// that the input text follows; times 50 form edits from the edit to the redrawn charts (the
// median, with the page's 300 ms debounce); an implausible friction angle shows its finding
// beside its field; the downloads and the load-deflection curve; fails on any error in the
// browser console.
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
  // The 400 answers of a refused model value and of an input that cannot be written as a model
  // are the page's to show (checked below); Chromium logs them as failed loads.
  const refusedAnswers = [];
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const where = m.location() ? m.location().url || '' : '';
    if (/status of 400/.test(m.text()) && /\/api\/(run|check|convert)$/.test(where)) refusedAnswers.push(where);
    else consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  page.on('requestfailed', (r) => {
    if (!r.failure()?.errorText.includes('ERR_ABORTED')) consoleErrors.push(`request failed: ${r.url()}`);
  });

  await page.goto(url, { waitUntil: 'networkidle0' });
  await page.waitForFunction(() => document.querySelectorAll('#examples option').length > 1);
  await page.select('#examples', EXAMPLE);
  const SHEAR = 'loading.cases[0].shear';
  await page.waitForFunction((p) => window.mervikPage.renders >= 1 && window.mervikPage.charts.moment &&
    document.querySelector(`#forms input[data-path="${p}"]`), {}, SHEAR);
  const original = await page.$eval('#editor', (e) => e.value);
  check(LOAD_LINE.test(original), `the example ${EXAMPLE} holds the load line it is edited at`);
  const shown = await page.$eval(`#forms input[data-path="${SHEAR}"]`, (e) => e.value);
  check(Number(shown) === 20000, `the form shows the head shear of load case 1: ${shown}`);

  // One edit in the form: the head shear of load case 1 to V lbs; resolves with the time to the redraw.
  const editField = (path, value) => page.evaluate(async (p, v) => {
    const field = document.querySelector(`#forms [data-path="${p}"]`);
    const before = window.mervikPage.renders;
    const started = performance.now();
    field.value = v;
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((resolve) => {
      const poll = () => (window.mervikPage.renders > before ? resolve() : requestAnimationFrame(poll));
      poll();
    });
    // The charts are drawn on the next frame.
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    return { total: performance.now() - started, ...window.mervikPage.timings };
  }, path, String(value));

  const plottedMaxMoment = () => page.evaluate(() => {
    const { chart } = window.mervikPage.charts.moment;
    let largest = 0;
    for (const v of chart.data[1]) if (v != null && Math.abs(v) > Math.abs(largest)) largest = v;
    return { value: largest, unit: window.mervikPage.result.units.moment };
  });

  const times = [];
  for (let k = 1; k <= EDITS; k++) {
    const shear = 20000 + 500 * k;
    times.push(await editField(SHEAR, shear));
    if (k === 1 || k === EDITS) {
      const plotted = await plottedMaxMoment();
      const cli = cliMaxMoment(original.replace(LOAD_LINE, `1 1 ${shear.toFixed(1)} 0.0 100000.0 1`), scratch);
      const close = plotted.unit === cli.unit && Math.abs(Math.abs(plotted.value) - Math.abs(cli.value)) <= 5e-4 * Math.abs(cli.value);
      check(close, `head shear ${shear} lbs in the form: plotted max moment ${plotted.value.toPrecision(6)} ${plotted.unit}, ` +
        `command line ${cli.value} ${cli.unit}`);
      // The input text tab follows the form: the load line holds the new shear.
      const text = await page.$eval('#editor', (e) => e.value);
      check(new RegExp(`^1 1 ${shear}(\\.0)? `, 'm').test(text), `the input text shows the shear ${shear} of the form`);
    }
  }
  const totals = times.map((t) => t.total);
  const m = median(totals);
  console.log(`median time from form edit to redrawn charts over ${EDITS} edits: ${m.toFixed(0)} ms ` +
    `(of which 300 ms debounce; min ${Math.min(...totals).toFixed(0)} ms, max ${Math.max(...totals).toFixed(0)} ms); ` +
    `median ${median(times.map((t) => t.answer)).toFixed(1)} ms for the run, check and conversion answers, ` +
    `${median(times.map((t) => t.draw)).toFixed(1)} ms to draw`);
  check(m < 1500, 'the charts follow the edits within 1.5 s');

  // A text edit reaches the form: the shear of the text is the form's after the redraw.
  const edited = await page.evaluate(async (text) => {
    const editor = document.getElementById('editor');
    const before = window.mervikPage.renders;
    editor.value = text;
    editor.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((resolve) => {
      const poll = () => (window.mervikPage.renders > before ? resolve() : requestAnimationFrame(poll));
      poll();
    });
    return document.querySelector('#forms input[data-path="loading.cases[0].shear"]').value;
  }, original.replace(LOAD_LINE, '1 1 33000.0 0.0 100000.0 1'));
  check(Number(edited) === 33000, `a text edit of the shear shows in the form: ${edited}`);

  // A value that is not a number: the server's error beside its field; the charts stay.
  const refusedBefore = await page.evaluate(() => window.mervikPage.refusals || 0);
  await page.evaluate(() => {
    const field = document.querySelector('#forms input[data-path="loading.cases[0].moment"]');
    field.value = 'abc';
    field.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.waitForFunction((n) => (window.mervikPage.refusals || 0) > n, {}, refusedBefore);
  const refusedNote = await page.$eval('[data-note-for="loading.cases[0].moment"]', (e) => e.textContent);
  check(/abc/.test(refusedNote), `a moment of 'abc' is refused beside its field: ${refusedNote}`);
  await editField('loading.cases[0].moment', 0);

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

  // Downloads: the input text, the report, the model, the tables and a figure.
  const downloads = join(scratch, 'downloads');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const downloaded = async (choice, name, encoding = 'utf8') => {
    await page.select('#download', choice);
    const file = join(downloads, name);
    for (let k = 0; k < 100 && !existsSync(file); k++) await new Promise((r) => setTimeout(r, 100));
    return existsSync(file) ? readFileSync(file, encoding) : '';
  };
  const inputText = await downloaded('input', 'load_type_zero.lp6');
  check(inputText === refused, 'Download input saves the input text');
  const report = await downloaded('report', 'load_type_zero.out');
  check(report.includes('load_type_zero.lp6') && report.length > 1000, `Download report saves the report (${report.length} bytes)`);

  // An implausible friction angle typed in the form: the check's finding beside the field.
  before = await page.evaluate(() => window.mervikPage.renders);
  await opener.uploadFile(new URL('../../examples/pipe_pile_clay_over_sand.lp6', import.meta.url).pathname);
  await rendered(before);
  const FRICTION = 'soil.layers[1].top.friction_angle';
  await editField(FRICTION, 80);
  const beside = await page.$eval(`[data-note-for="${FRICTION}"]`, (e) => e.textContent);
  check(/friction angle/i.test(beside) && /80/.test(beside), `friction angle 80: beside its field "${beside}"`);
  const listed = await page.$$eval('#findings li', (items) => items.map((li) => li.textContent));
  check(!listed.some((t) => /friction angle/i.test(t)), 'the finding is not repeated in the list');
  await editField(FRICTION, 34);

  const model = JSON.parse(await downloaded('model', 'pipe_pile_clay_over_sand.json') || 'null');
  const pageModel = await page.evaluate(() => window.mervikPage.model());
  check(model && JSON.stringify(model) === JSON.stringify(pageModel) && model.soil.layers.length === 2,
    'Download model saves the model of the forms');
  const result = await page.evaluate(() => window.mervikPage.result);
  const nodes = (await downloaded('nodes:1', 'pipe_pile_clay_over_sand_case1_nodes.csv')).trim().split('\n');
  const firstRow = nodes[1] ? nodes[1].split(',').map(Number) : [];
  check(nodes.length === result.loadCases[0].nodes.depth.length + 1 && /^depth \(ft\),deflection \(in\)/.test(nodes[0]) &&
    firstRow[1] === result.loadCases[0].nodes.deflection[0], `node table of case 1: ${nodes.length - 1} rows, ${nodes[0]}`);
  const summary = (await downloaded('summary', 'pipe_pile_clay_over_sand_summary.csv')).trim().split('\n');
  check(summary.length === result.summary.length + 1 && Number(summary[1].split(',')[4]) === result.summary[0].maxMoment,
    `summary table: ${summary.length - 1} rows`);
  const png = await downloaded('chart:moment', 'pipe_pile_clay_over_sand_moment.png', null);
  check(png.length > 1000 && png.subarray(1, 4).toString() === 'PNG', `figure of the moments as PNG (${png.length} bytes)`);

  // The load-deflection curve of load case 1, its failure load marked.
  await page.click('#pushover');
  await page.waitForFunction(() => window.mervikPage.pushover && window.mervikPage.charts.pushover);
  const curve = await page.evaluate(() => {
    const c = window.mervikPage.pushover;
    const { chart } = window.mervikPage.charts.pushover;
    return { points: c.points.headValue.length, failure: c.failure, series: chart.series.length,
      marked: chart.series.some((s) => /at|:/.test(s.label) && s.label.includes(c.failure ? c.failure.mode : '#')) };
  });
  check(curve.points > 5 && curve.failure && curve.failure.headValue > 0 && curve.marked,
    `load-deflection curve: ${curve.points} points, ${curve.failure ? curve.failure.mode + ' at ' + curve.failure.headValue.toPrecision(4) + ' kips' : 'no failure'}`);

  // For the picture: the forms of an example with p-y curves and two load cases.
  await load('docs/examples/pipe_pile_py_depths.lp6');
  await page.evaluate(() => { for (const d of document.querySelectorAll('#forms details')) d.open = ['sections', 'soil', 'loading'].includes(d.dataset.block); });
  await page.evaluate(() => { window.mervikPage.pushover = null; });
  await page.click('#pushover');
  await page.waitForFunction(() => window.mervikPage.pushover && window.mervikPage.charts.pushover);
  if (args.screenshot) {
    await page.screenshot({ path: args.screenshot, fullPage: true });
    console.log(`screenshot: ${args.screenshot}`);
  }
  console.log(`answers 400 the page showed: ${refusedAnswers.length}`);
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
