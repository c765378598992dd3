// The page of `mervik serve`: the model in forms (and as input file text in a second tab),
// analysed by the server as it is edited, its results drawn against depth, as p-y curves and
// moment-curvature relations, and tabulated; the pile-head load-deflection curve of a load case
// on request. Everything comes from the server's JSON API on the same origin.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import './style.css';
import { ModelForms } from './forms.js';

const DEBOUNCE_MS = 300;
const MAX_PY_CURVES = 12;
const COLORS = ['#1f5fa8', '#c2410c', '#15803d', '#7e22ce', '#b91c1c', '#0e7490', '#a16207', '#be185d',
  '#4d7c0f', '#1e40af', '#9a3412', '#374151'];

const $ = (id) => document.getElementById(id);
const editor = $('editor');
// model: the model document the forms show (null when the input text cannot be written as one);
// source: what the next analysis reads, the forms' model or the editor's text.
const state = { name: 'input.lp6', sequence: 0, controller: null, timer: null, charts: [], result: null,
  model: null, source: 'text', forms: null, findings: [] };
// Read by the browser test: the charts drawn, how many times, and the last result.
const page = { charts: {}, renders: 0, result: null, lastEditAt: 0, lastRenderAt: 0 };
window.mervikPage = page;
page.model = () => state.model;

async function api(path, body, signal) {
  const init = body === undefined ? { signal } : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body), signal,
  };
  const response = await fetch(path, init);
  const doc = await response.json().catch(() => ({ error: { status: response.status, message: response.statusText } }));
  if (!response.ok) {
    const error = new Error(doc.error ? doc.error.message : `HTTP ${response.status}`);
    error.path = doc.error && doc.error.path;
    throw error;
  }
  return doc;
}

function setStatus(kind, text) {
  const status = $('status');
  status.className = kind;
  status.textContent = text;
}

// ---- Input ---------------------------------------------------------------------------------

function setInput(text, name) {
  editor.value = text;
  state.name = name || 'input.lp6';
  $('file-name').textContent = state.name;
  $('pushover-chart').replaceChildren();
  state.source = 'text';
  schedule(0);
}

// The two views of the input: the forms of the model, and the input file text.
function showTab(name) {
  for (const tab of document.querySelectorAll('#tabs button')) tab.classList.toggle('active', tab.dataset.tab === name);
  $('forms').hidden = name !== 'forms';
  $('text-tab').hidden = name !== 'text';
}
for (const tab of document.querySelectorAll('#tabs button')) tab.addEventListener('click', () => showTab(tab.dataset.tab));

function renderForms() {
  if (!state.forms) return;
  if (state.model) {
    state.forms.render(state.model);
    placeFindings();
  } else {
    $('forms').replaceChildren(Object.assign(document.createElement('p'), {
      className: 'no-model', textContent: state.modelError
        ? `The forms cannot show this input: ${state.modelError}. Edit it as text.` : 'No input',
    }));
  }
}

// A model document opened: its forms, analysed from the model.
function setModel(text, name) {
  let doc;
  try {
    doc = JSON.parse(text);
  } catch (err) {
    setStatus('failed', `${name} is not a JSON document: ${err.message}`);
    return;
  }
  state.model = doc;
  state.modelError = '';
  state.name = name.replace(/\.json$/i, '.lp6');
  $('file-name').textContent = name;
  $('pushover-chart').replaceChildren();
  renderForms();
  state.source = 'model';
  schedule(0);
}

function openFile(file) {
  if (!file) return;
  file.text().then((text) => (/\.json$/i.test(file.name) ? setModel(text, file.name) : setInput(text, file.name)));
}

$('open').addEventListener('change', (e) => { openFile(e.target.files[0]); e.target.value = ''; });

let dragDepth = 0;
window.addEventListener('dragenter', (e) => { e.preventDefault(); dragDepth++; $('drop-hint').hidden = false; });
window.addEventListener('dragleave', () => { if (--dragDepth <= 0) { dragDepth = 0; $('drop-hint').hidden = true; } });
window.addEventListener('dragover', (e) => e.preventDefault());
window.addEventListener('drop', (e) => {
  e.preventDefault();
  dragDepth = 0;
  $('drop-hint').hidden = true;
  openFile(e.dataTransfer.files[0]);
});

$('examples').addEventListener('change', async (e) => {
  if (!e.target.value) return;
  try {
    const example = await api(`api/examples/${e.target.value}`);
    setInput(example.input, example.name.split('/').pop());
  } catch (err) {
    setStatus('failed', `Cannot load the example: ${err.message}`);
  }
});

editor.addEventListener('input', () => { page.lastEditAt = performance.now(); state.source = 'text'; schedule(DEBOUNCE_MS); });
$('computation-units').addEventListener('change', () => schedule(0));

function download(data, name, type = 'text/plain') {
  const url = URL.createObjectURL(data instanceof Blob ? data : new Blob([data], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const stem = () => state.name.replace(/\.[^.]*$/, '') || 'input';

// What the server analyses: the model of the forms, or the editor's text.
const subject = () => (state.source === 'model' && state.model ? { model: state.model } : { input: editor.value });

// ---- Downloads -----------------------------------------------------------------------------

const csvCell = (v) => (v == null ? '' : typeof v === 'string' && /[",\n]/.test(v) ? `"${v.replace(/"/g, '""')}"` : String(v));
const csv = (header, rows) => [header, ...rows].map((r) => r.map(csvCell).join(',')).join('\n') + '\n';

function nodeTableCsv(result, c) {
  const u = result.units;
  const keys = [['depth', 'depth', u.depth], ['deflection', 'deflection', u.deflection], ['moment', 'moment', u.moment],
    ['shear', 'shear', u.shear], ['soilReaction', 'soil reaction', u.soilReaction],
    ['soilModulus', 'soil modulus', u.soilModulus], ['EI', 'EI', u.EI]];
  return csv(keys.map(([, name, unit]) => `${name} (${unit})`), c.nodes.depth.map((_, i) => keys.map(([k]) => c.nodes[k][i])));
}

function summaryCsv(result) {
  const u = result.units;
  return csv(['load case', `head shear (${u.shear})`, `head deflection (${u.deflection})`, `head rotation (${u.rotation})`,
    `max moment (${u.moment})`, `max moment depth (${u.depth})`, `max shear (${u.shear})`],
  result.summary.map((s) => [s.loadCase, s.headShear, s.headDeflection, s.headRotation, s.maxMoment, s.maxMomentDepth, s.maxShear]));
}

// A chart as a PNG: its title above the plot.
function chartPng(key) {
  const { chart } = page.charts[key];
  const plot = chart.root.querySelector('canvas');
  const title = chart.root.querySelector('.u-title');
  const ratio = plot.width / plot.clientWidth || 1;
  const canvas = document.createElement('canvas');
  const head = Math.round(24 * ratio);
  canvas.width = plot.width;
  canvas.height = plot.height + head;
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.fillStyle = '#1c2430';
  g.font = `${Math.round(13 * ratio)}px sans-serif`;
  g.textAlign = 'center';
  g.fillText(title ? title.textContent : key, canvas.width / 2, Math.round(17 * ratio));
  g.drawImage(plot, 0, head);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

// The choices of the download list, after each analysis.
function fillDownloads(result) {
  const select = $('download');
  const options = [['', 'Download…'], ['model', 'Model (JSON)'], ['input', 'Input file'], ['report', 'Report'],
    ['summary', 'Summary table (CSV)']];
  for (const c of result ? result.loadCases : []) {
    if (c.nodes.depth.length) options.push([`nodes:${c.number}`, `Node table of ${c.lrfd ? 'LRFD case' : 'case'} ${c.number} (CSV)`]);
  }
  for (const key of Object.keys(page.charts)) options.push([`chart:${key}`, `Figure: ${chartTitle(key)} (PNG)`]);
  select.replaceChildren(...options.map(([value, text]) => Object.assign(document.createElement('option'), { value, textContent: text })));
  select.querySelector('[value="model"]').disabled = !state.model;
}

const chartTitle = (key) => {
  const title = page.charts[key].chart.root.querySelector('.u-title');
  return title ? title.textContent : key;
};

async function downloadChoice(choice) {
  const result = state.result;
  if (choice === 'model') download(JSON.stringify(state.model, null, 2) + '\n', `${stem()}.json`, 'application/json');
  else if (choice === 'input') download(editor.value, `${stem()}.lp6`);
  else if (choice === 'report') {
    const doc = await api('api/run', { ...subject(), name: `${stem()}.lp6`, report: true });
    download(doc.report, `${stem()}.out`);
  } else if (choice === 'summary' && result) download(summaryCsv(result), `${stem()}_summary.csv`, 'text/csv');
  else if (choice.startsWith('nodes:') && result) {
    const n = Number(choice.slice(6));
    const c = result.loadCases.find((lc) => lc.number === n);
    download(nodeTableCsv(result, c), `${stem()}_case${n}_nodes.csv`, 'text/csv');
  } else if (choice.startsWith('chart:')) {
    const key = choice.slice(6);
    download(await chartPng(key), `${stem()}_${key}.png`);
  }
}

$('download').addEventListener('change', async (e) => {
  const choice = e.target.value;
  e.target.value = '';
  if (!choice) return;
  try {
    await downloadChoice(choice);
  } catch (err) {
    setStatus('failed', `Nothing to download: ${err.message}`);
  }
});

// ---- Runs ----------------------------------------------------------------------------------

function schedule(delay) {
  clearTimeout(state.timer);
  state.timer = setTimeout(analyse, delay);
}

// The model of the forms edited: analysed from the model, whose input text the text tab shows.
function modelEdited() {
  page.lastEditAt = performance.now();
  state.source = 'model';
  schedule(DEBOUNCE_MS);
}

// The run and the check of the input (from the forms' model or the editor's text), and the
// other view brought in line: the text written from the model, or the model read from the text.
async function analyse() {
  const fromModel = state.source === 'model' && state.model;
  const text = editor.value;
  if (!fromModel && !text.trim()) return;
  if (state.controller) state.controller.abort();
  const controller = new AbortController();
  state.controller = controller;
  const sequence = ++state.sequence;
  setStatus('busy', 'Analysing…');
  const started = performance.now();
  const what = fromModel ? { model: state.model } : { input: text };
  const converted = api('api/convert', what, controller.signal).then((doc) => ({ doc }), (error) => ({ error }));
  try {
    const [result, check] = await Promise.all([
      api('api/run', { ...what, name: state.name, computationUnits: $('computation-units').checked }, controller.signal),
      api('api/check', { ...what, name: state.name }, controller.signal),
    ]);
    const conversion = await converted;
    if (sequence !== state.sequence) return;
    const answered = performance.now();
    if (fromModel) {
      if (conversion.doc) editor.value = conversion.doc.input;
    } else {
      state.model = conversion.doc ? conversion.doc.model : null;
      state.modelError = conversion.error ? conversion.error.message : '';
      renderForms();
    }
    show(result, check.findings);
    page.timings = { answer: answered - started, draw: performance.now() - answered };
  } catch (err) {
    if (err.name === 'AbortError' || sequence !== state.sequence) return;
    if (state.forms) state.forms.clearNotes();
    // A value of the model that is not one: the server names its path.
    if (err.path && state.forms && state.forms.note(err.path, err.message.replace(/^the model document: [^:]*: /, ''), 'error')) {
      setStatus('failed', `A value of the model is not valid: ${err.message}`);
    } else {
      setStatus('failed', `The server did not analyse the input: ${err.message}`);
    }
    page.refusals = (page.refusals || 0) + 1;
  }
}

// Selects line n (from 1) of the editor and scrolls it into view.
function showLine(n) {
  const lines = editor.value.split('\n');
  const start = lines.slice(0, n - 1).reduce((sum, line) => sum + line.length + 1, 0);
  editor.focus();
  editor.setSelectionRange(start, start + (lines[n - 1] || '').length);
  const lineHeight = parseFloat(getComputedStyle(editor).lineHeight) || 16;
  editor.scrollTop = Math.max(0, (n - 5) * lineHeight);
}

// The findings of the input check: beside the field of the item each names, when the forms
// show the model; the others in the list, with their line of the text.
function placeFindings() {
  const forms = state.model && state.forms ? state.forms : null;
  if (forms) forms.clearNotes();
  const listed = [];
  for (const f of state.findings) {
    const text = `${f.problem} ${f.detail}`.trim();
    const path = forms ? forms.fieldOfFinding(f.problem) : null;
    if (!path || !forms.note(path, text, f.error ? 'error' : 'warning')) listed.push(f);
  }
  $('findings').replaceChildren(...listed.map((f) => {
    const li = document.createElement('li');
    li.textContent = `${f.line > 0 ? 'line ' + f.line + ': ' : ''}${f.problem} ${f.detail}`.trim();
    if (f.line > 0) {
      li.classList.add('goto');
      li.title = 'Show the line in the input text';
      li.addEventListener('click', () => { showTab('text'); showLine(f.line); });
    }
    return li;
  }));
}

function show(result, findings) {
  state.result = result;
  page.result = result;
  const outcome = result.outcome;
  const label = outcome === 'normal' ? 'Normal end of run' : outcome === 'warnings' ? 'Ended with warnings'
    : `Ended with ${result.error.kind}${result.error.number ? ' ' + result.error.number : ''}`;
  setStatus(outcome, `${label} (result ${result.code})`);
  $('messages').textContent = [result.error ? result.error.text : '', result.warnings].filter(Boolean).join('\n\n');
  state.findings = findings;
  placeFindings();
  drawCharts(result);
  fillTables(result);
  fillDownloads(result);
  fillCases(result);
  page.renders++;
  page.lastRenderAt = performance.now();
  document.body.dataset.renders = String(page.renders);
}

// ---- Charts --------------------------------------------------------------------------------

function destroyCharts() {
  const kept = page.charts.pushover;
  for (const chart of state.charts) if (!kept || chart !== kept.chart) chart.destroy();
  state.charts = kept ? [kept.chart] : [];
  page.charts = kept ? { pushover: kept } : {};
  $('depth-charts').replaceChildren();
  $('other-charts').replaceChildren();
}

const axisValues = (u, values) => values.map((v) => (v !== 0 && (Math.abs(v) < 1e-3 || Math.abs(v) >= 1e5)
  ? v.toExponential(1) : fmt(v)));
const fmt = (v) => (v == null ? '–' : Math.abs(v) >= 1e5 || (Math.abs(v) < 1e-3 && v !== 0)
  ? v.toExponential(4) : Number(v.toPrecision(5)).toString());

// Curves of differing abscissae on one chart: uPlot's join, gaps spanned.
function joined(curves) {
  const tables = curves.map((c) => {
    const pairs = c.x.map((x, k) => [x, c.y[k]]).filter(([x, y]) => x != null && y != null);
    pairs.sort((a, b) => a[0] - b[0]);
    const xs = [], ys = [];
    for (const [x, y] of pairs) {
      if (xs.length && xs[xs.length - 1] === x) continue;
      xs.push(x);
      ys.push(y);
    }
    return [xs, ys];
  });
  return uPlot.join(tables);
}

function addChart(key, parent, { title, xLabel, yLabel, curves, width, height, vertical }) {
  const holder = document.createElement('div');
  holder.className = 'chart';
  holder.dataset.chart = key;
  parent.appendChild(holder);
  const data = joined(curves);
  const opts = {
    title, width, height,
    scales: vertical ? { x: { time: false, ori: 1, dir: -1 }, y: { ori: 0, dir: 1 } } : { x: { time: false } },
    axes: vertical
      ? [{ label: xLabel, side: 3, values: axisValues }, { side: 0, values: axisValues }]
      : [{ label: xLabel, values: axisValues }, { label: yLabel, values: axisValues }],
    legend: { live: true },
    cursor: { drag: { x: true, y: true, uni: 20 } },
    series: [{ label: xLabel, value: (u, v) => fmt(v) }].concat(curves.map((c, k) => ({
      label: c.label, stroke: c.color || COLORS[k % COLORS.length], width: c.width || 1.5, dash: c.dash,
      spanGaps: true, points: { show: false }, value: (u, v) => fmt(v),
    }))),
  };
  const chart = new uPlot(opts, data, holder);
  state.charts.push(chart);
  page.charts[key] = { chart, curves };
  return chart;
}

function drawCharts(result) {
  destroyCharts();
  const u = result.units;
  const pane = $('results-pane');
  // Room for the page's scroll bar, which appears once the charts are in.
  const full = Math.max(pane.clientWidth - 24, 600);
  const cases = result.loadCases.filter((c) => c.nodes.depth.length > 0);
  const caseLabel = (c) => `${c.lrfd ? 'LRFD case' : 'Case'} ${c.number}`;
  const depthQuantities = [
    ['deflection', 'Deflection', u.deflection],
    ['moment', 'Bending moment', u.moment],
    ['shear', 'Shear force', u.shear],
    ['soilReaction', 'Soil reaction', u.soilReaction],
    ['soilModulus', 'Soil modulus', u.soilModulus],
  ];
  // Each chart's frame adds 10 px (border and padding), the row 10 px between charts.
  const depthWidth = Math.max(Math.floor((full - 20 * depthQuantities.length) / depthQuantities.length), 140);
  if (cases.length) {
    for (const [key, title, unit] of depthQuantities) {
      addChart(key, $('depth-charts'), {
        title: `${title} (${unit})`, xLabel: `Depth (${u.depth})`, yLabel: `${title} (${unit})`,
        width: depthWidth, height: 460, vertical: true,
        curves: cases.map((c) => ({ label: caseLabel(c), x: c.nodes.depth, y: c.nodes[key] })),
      });
    }
  }
  const halfWidth = Math.max(Math.floor((full - 40) / 2), 300);
  const py = result.pyCurves.filter((c) => !c.aboveGround && c.y.length > 1);
  if (py.length) {
    const step = Math.max(1, Math.ceil(py.length / MAX_PY_CURVES));
    const shown = py.filter((c, k) => k % step === 0);
    addChart('py', $('other-charts'), {
      title: `p-y curves${shown.length < py.length ? ` (${shown.length} of ${py.length})` : ''}`,
      xLabel: `y (${u.deflection})`, yLabel: `p (${u.soilReaction})`, width: halfWidth, height: 340,
      curves: shown.map((c) => ({ label: `${fmt(c.depth)} ${u.depth} ${c.model}`, x: c.y, y: c.p })),
    });
  }
  const relations = result.momentCurvature.filter((r) => r.curvature.length > 1);
  if (relations.length) {
    const curves = [];
    relations.forEach((r, k) => {
      const color = COLORS[k % COLORS.length];
      const name = `Section ${r.section}, P = ${fmt(r.axialThrust)} ${u.axialThrust}`;
      curves.push({ label: name, x: r.curvature, y: r.moment, color });
      if (r.nominalMoment != null && r.nominalMoment > 0) {
        const xs = r.curvature.filter((v) => v != null);
        curves.push({ label: `Mn ${fmt(r.nominalMoment)} ${u.sectionMoment}`, color, dash: [6, 4], width: 1,
          x: [Math.min(...xs), Math.max(...xs)], y: [r.nominalMoment, r.nominalMoment] });
      }
    });
    addChart('momentCurvature', $('other-charts'), {
      title: 'Moment-curvature', xLabel: `Curvature (${u.curvature})`, yLabel: `Moment (${u.sectionMoment})`,
      width: halfWidth, height: 340, curves,
    });
  }
}

// ---- Tables --------------------------------------------------------------------------------

function fillTable(table, header, rows) {
  const head = document.createElement('tr');
  head.replaceChildren(...header.map((h) => Object.assign(document.createElement('th'), { textContent: h })));
  const body = rows.map((cells) => {
    const tr = document.createElement('tr');
    tr.replaceChildren(...cells.map((c) => {
      const td = document.createElement('td');
      if (typeof c === 'object' && c !== null) { td.textContent = c.text; td.className = c.className; }
      else { td.textContent = typeof c === 'number' ? fmt(c) : c ?? '–'; if (typeof c === 'string') td.className = 'text'; }
      return td;
    }));
    return tr;
  });
  table.replaceChildren(head, ...body);
}

function fillTables(result) {
  const u = result.units;
  const iterations = new Map(result.loadCases.map((c) => [c.number, c.iterations]));
  fillTable($('summary'), ['Load case', `Head shear (${u.shear})`, `Head deflection (${u.deflection})`,
    `Head rotation (${u.rotation})`, `Max moment (${u.moment})`, `at depth (${u.depth})`, `Max shear (${u.shear})`,
    'Iterations'],
  result.summary.map((s) => [String(s.loadCase), s.headShear, s.headDeflection, s.headRotation, s.maxMoment,
    s.maxMomentDepth, s.maxShear, String(iterations.get(s.loadCase) ?? '')]));
  const lrfd = result.lrfd;
  $('lrfd').hidden = $('lrfd-heading').hidden = lrfd.length === 0;
  fillTable($('lrfd'), ['Case', 'Combination', 'Section', 'phi', `phi Mn (${u.moment})`, `Max moment (${u.moment})`,
    'Mu / phi Mn', 'Check'],
  lrfd.map((r) => [String(r.loadCase), r.combination, String(r.section), r.resistanceFactor,
    r.factoredCapacity ?? 'infinite', r.maxMoment, r.mobilizedFraction,
    r.passed == null ? { text: 'N/A', className: 'text' }
      : r.passed ? { text: 'pass', className: 'pass' } : { text: 'FAIL', className: 'fail' }]));
}

// ---- Pile-head load-deflection curve --------------------------------------------------------

function fillCases(result) {
  const select = $('pushover-case');
  const previous = select.value;
  const lateral = result.loadCases.filter((c) => !c.lrfd);
  select.replaceChildren(...lateral.map((c) => Object.assign(document.createElement('option'),
    { value: String(c.number), textContent: `case ${c.number}`, selected: String(c.number) === previous })));
  $('pushover').disabled = lateral.length === 0;
}

async function pushover() {
  const loadCase = Number($('pushover-case').value) || 1;
  const holder = $('pushover-chart');
  setStatus('busy', `Pushover of load case ${loadCase}…`);
  try {
    const curve = await api('api/pushover', { ...subject(), loadCase });
    if (curve.code !== 0) {
      holder.replaceChildren(Object.assign(document.createElement('p'), {
        className: 'no-model', textContent: `No curve: ${curve.refused || (curve.error && curve.error.text) || curve.code}`,
      }));
      setStatus('failed', 'No load-deflection curve for this case');
      page.pushover = curve;
      return;
    }
    drawPushover(curve);
    setStatus('normal', curve.failure
      ? `Load case ${loadCase}: ${curve.failure.mode} at ${fmt(curve.failure.headValue)} ${curve.units.headValue}`
      : `Load case ${loadCase}: no failure up to 50 times its loads`);
  } catch (err) {
    setStatus('failed', `No load-deflection curve: ${err.message}`);
  }
}

function drawPushover(curve) {
  const holder = $('pushover-chart');
  holder.replaceChildren();
  if (page.charts.pushover) {
    page.charts.pushover.chart.destroy();
    state.charts = state.charts.filter((c) => c !== page.charts.pushover.chart);
  }
  const u = curve.units;
  const head = curve.headValue === 'headShear' ? 'Head shear' : 'Imposed head deflection';
  const curves = [{ label: `${head} (${u.headValue})`, x: curve.points.headDeflection, y: curve.points.headValue, width: 2 }];
  if (curve.failure) {
    // The failure load at the deflection of the last converged point.
    const last = curve.points.headDeflection[curve.points.headDeflection.length - 1];
    const firstX = curve.points.headDeflection[0];
    curves.push({ label: `${curve.failure.mode}: ${fmt(curve.failure.headValue)} ${u.headValue}`, color: '#b91c1c',
      dash: [6, 4], width: 1.5, x: [firstX, last], y: [curve.failure.headValue, curve.failure.headValue] });
  }
  addChart('pushover', holder, {
    title: `Load-deflection curve of load case ${curve.loadCase}`, xLabel: `Head deflection (${u.deflection})`,
    yLabel: `${head} (${u.headValue})`, width: Math.max(Math.floor(($('results-pane').clientWidth - 40) / 2), 300),
    height: 340, curves,
  });
  page.pushover = curve;
  if (state.result) fillDownloads(state.result);
}

$('pushover').addEventListener('click', pushover);

window.addEventListener('resize', () => { if (state.result) { clearTimeout(state.resizeTimer); state.resizeTimer = setTimeout(() => drawCharts(state.result), 150); } });

// ---- Start ---------------------------------------------------------------------------------

(async function start() {
  try {
    const schema = await api('api/schema');
    state.forms = new ModelForms(schema, $('forms'), { onChange: modelEdited, onRebuild: () => { renderForms(); modelEdited(); } });
    renderForms();
    const version = await api('api/version');
    $('version').textContent = `${version.version}${version.commit ? ' (' + version.commit + ')' : ''}`;
    const { examples } = await api('api/examples');
    const select = $('examples');
    for (const e of examples) {
      const option = document.createElement('option');
      option.value = e.name;
      option.textContent = `${e.name}${e.title ? ' – ' + e.title : ''}`;
      select.appendChild(option);
    }
  } catch (err) {
    setStatus('failed', `The server does not answer: ${err.message}`);
  }
})();
