// The page of `mervik serve`: an input file in an editor, analysed by the server as it is
// edited, its results drawn against depth, as p-y curves and moment-curvature relations, and
// tabulated. Everything comes from the server's JSON API on the same origin.
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import './style.css';

const DEBOUNCE_MS = 300;
const MAX_PY_CURVES = 12;
const COLORS = ['#1f5fa8', '#c2410c', '#15803d', '#7e22ce', '#b91c1c', '#0e7490', '#a16207', '#be185d',
  '#4d7c0f', '#1e40af', '#9a3412', '#374151'];

const $ = (id) => document.getElementById(id);
const editor = $('editor');
const state = { name: 'input.lp6', sequence: 0, controller: null, timer: null, charts: [], result: null };
// Read by the browser test: the charts drawn, how many times, and the last result.
const page = { charts: {}, renders: 0, result: null, lastEditAt: 0, lastRenderAt: 0 };
window.mervikPage = page;

async function api(path, body, signal) {
  const init = body === undefined ? { signal } : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body), signal,
  };
  const response = await fetch(path, init);
  const doc = await response.json().catch(() => ({ error: { status: response.status, message: response.statusText } }));
  if (!response.ok) throw new Error(doc.error ? doc.error.message : `HTTP ${response.status}`);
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
  schedule(0);
}

function openFile(file) {
  if (!file) return;
  file.text().then((text) => setInput(text, file.name));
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

editor.addEventListener('input', () => { page.lastEditAt = performance.now(); schedule(DEBOUNCE_MS); });
$('computation-units').addEventListener('change', () => schedule(0));

function download(text, name) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const stem = () => state.name.replace(/\.[^.]*$/, '') || 'input';

$('download-input').addEventListener('click', () => download(editor.value, state.name));
$('download-report').addEventListener('click', async () => {
  try {
    const doc = await api('api/run', { input: editor.value, name: state.name, report: true });
    download(doc.report, `${stem()}.out`);
  } catch (err) {
    setStatus('failed', `No report: ${err.message}`);
  }
});

// ---- Runs ----------------------------------------------------------------------------------

function schedule(delay) {
  clearTimeout(state.timer);
  state.timer = setTimeout(analyse, delay);
}

async function analyse() {
  const text = editor.value;
  if (!text.trim()) return;
  if (state.controller) state.controller.abort();
  const controller = new AbortController();
  state.controller = controller;
  const sequence = ++state.sequence;
  setStatus('busy', 'Analysing…');
  const started = performance.now();
  const request = { input: text, name: state.name, computationUnits: $('computation-units').checked };
  try {
    const [result, check] = await Promise.all([
      api('api/run', request, controller.signal),
      api('api/check', { input: text, name: state.name }, controller.signal),
    ]);
    if (sequence !== state.sequence) return;
    const answered = performance.now();
    show(result, check.findings);
    page.timings = { answer: answered - started, draw: performance.now() - answered };
  } catch (err) {
    if (err.name === 'AbortError' || sequence !== state.sequence) return;
    setStatus('failed', `The server did not analyse the input: ${err.message}`);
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

function show(result, findings) {
  state.result = result;
  page.result = result;
  const outcome = result.outcome;
  const label = outcome === 'normal' ? 'Normal end of run' : outcome === 'warnings' ? 'Ended with warnings'
    : `Ended with ${result.error.kind}${result.error.number ? ' ' + result.error.number : ''}`;
  setStatus(outcome, `${label} (result ${result.code})`);
  $('messages').textContent = [result.error ? result.error.text : '', result.warnings].filter(Boolean).join('\n\n');
  const list = $('findings');
  list.replaceChildren(...findings.map((f) => {
    const li = document.createElement('li');
    li.textContent = `${f.line > 0 ? 'line ' + f.line + ': ' : ''}${f.problem} ${f.detail}`.trim();
    if (f.line > 0) {
      li.classList.add('goto');
      li.title = 'Show the line in the editor';
      li.addEventListener('click', () => showLine(f.line));
    }
    return li;
  }));
  drawCharts(result);
  fillTables(result);
  page.renders++;
  page.lastRenderAt = performance.now();
  document.body.dataset.renders = String(page.renders);
}

// ---- Charts --------------------------------------------------------------------------------

function destroyCharts() {
  for (const chart of state.charts) chart.destroy();
  state.charts = [];
  page.charts = {};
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

window.addEventListener('resize', () => { if (state.result) { clearTimeout(state.resizeTimer); state.resizeTimer = setTimeout(() => drawCharts(state.result), 150); } });

// ---- Start ---------------------------------------------------------------------------------

(async function start() {
  try {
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
