// Forms of the model document, built from its JSON Schema (GET /api/schema): every item of the
// input with its name, its unit in the document's unit system, and one field per value. A pile
// section shows the fields of its type, a soil layer those of its model at its top and bottom,
// a load case those of its head condition. Every field carries the path of its value in the
// document as the server names it ("soil.layers[1].top.friction_angle"), so that the server's
// errors and the input check's findings are shown beside it.

// The path of a value as the model code names it: keys joined by dots, indices in brackets.
export function pathString(keys) {
  return keys.reduce((s, k) => (typeof k === 'number' ? `${s}[${k}]` : s ? `${s}.${k}` : k), '');
}

const label = (name) => String(name).replace(/_/g, ' ');

// The unit of a value in the unit system: "depth: ft (USCS), m (SI), L (GENERAL); usually ..."
function unitOf(node, system) {
  const description = (node && node.description) || '';
  const head = description.split(';')[0];
  const colon = head.indexOf(':');
  if (colon < 0) return '';
  const m = head.slice(colon + 1).match(new RegExp(`([^,\\s][^,]*?) \\(${system}\\)`));
  return m ? m[1].trim() : '';
}

// The usual range the description names for the unit system: "usually 20 to 50 (USCS)".
function usualOf(node, system) {
  const description = (node && node.description) || '';
  const m = description.match(new RegExp(`usually ([^,;]*?) \\(${system}\\)`));
  return m ? `usually ${m[1]}` : '';
}

export class ModelForms {
  // schema: the model schema; onChange(keys): a value was edited in place; onRebuild(): the
  // shape of the document changed (a type, an added or removed item).
  constructor(schema, root, { onChange, onRebuild }) {
    this.schema = schema;
    this.root = root;
    this.onChange = onChange;
    this.onRebuild = onRebuild;
    this.doc = null;
  }

  resolve(node) {
    if (node && node.$ref) return this.resolve(this.schema.$defs[node.$ref.replace('#/$defs/', '')]);
    return node || {};
  }

  get system() { return (this.doc && this.doc.units) || 'USCS'; }

  // A new value of a schema node: its required fields with neutral values.
  initial(node) {
    node = this.resolve(node);
    const choices = node.oneOf || node.anyOf;
    if (choices) return this.initial(choices[0]);
    if ('const' in node) return node.const;
    if (node.enum) return node.enum[0];
    if (node.type === 'object') {
      const value = {};
      for (const key of node.required || Object.keys(node.properties || {})) value[key] = this.initial(node.properties[key]);
      return value;
    }
    if (node.type === 'array') return [];
    if (node.type === 'boolean') return false;
    if (node.type === 'string') return '';
    return 0;
  }

  render(doc) {
    this.doc = doc;
    const top = this.schema.properties;
    const parts = [];
    const block = (title, keys, open = true) => {
      const details = document.createElement('details');
      details.open = open;
      details.className = 'form-block';
      details.dataset.block = keys[0];
      const summary = document.createElement('summary');
      summary.textContent = title;
      details.appendChild(summary);
      keys.forEach((key, k) => {
        if (!(key in top)) return;
        if (!(key in doc)) {
          details.appendChild(this.adder(key, top[key]));
          return;
        }
        const part = this.field(top[key], doc[key], [key], label(key));
        // The block's title names its first part.
        if (k === 0 && part.classList) part.classList.add('lead');
        details.appendChild(part);
      });
      parts.push(details);
    };
    block('Title and units', ['units', 'title'], false);
    block('Options', ['options'], false);
    block('Pile sections', ['sections']);
    block('Soil layers', ['soil', 'batter_and_slope']);
    block('Loading', ['loading', 'axial_thrusts']);
    if (doc.options && doc.options.lrfd) block('LRFD', ['lrfd']);
    block('Other tables', ['tip_shear', 'py_modifiers', 'soil_movement', 'py_curve_depths'], false);
    this.root.replaceChildren(...parts);
  }

  adder(key, node) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'add';
    button.textContent = `+ ${label(key)}`;
    button.addEventListener('click', () => {
      this.doc[key] = this.initial(node);
      this.onRebuild();
    });
    return button;
  }

  // The value at keys, and its setter.
  get(keys) { return keys.reduce((v, k) => (v == null ? undefined : v[k]), this.doc); }

  set(keys, value) {
    const parent = this.get(keys.slice(0, -1));
    parent[keys[keys.length - 1]] = value;
  }

  field(node, value, keys, name) {
    node = this.resolve(node);
    const choices = node.oneOf || node.anyOf;
    if (choices) {
      const simple = choices.every((c) => 'const' in this.resolve(c) || ['number', 'integer'].includes(this.resolve(c).type));
      if (simple) return this.input(node, value, keys, name, choices);
      return this.choice(choices, value, keys, name);
    }
    if ('const' in node) return document.createDocumentFragment();
    if (node.type === 'object') return this.object(node, value, keys, name);
    if (node.type === 'array') return this.array(node, value, keys, name);
    return this.input(node, value, keys, name);
  }

  object(node, value, keys, name, skip) {
    const box = document.createElement('fieldset');
    box.className = 'object';
    box.dataset.path = pathString(keys);
    if (name) {
      const legend = document.createElement('legend');
      legend.textContent = name;
      box.appendChild(legend);
    }
    for (const [key, child] of Object.entries(node.properties || {})) {
      if (key === skip) continue;
      if (!(key in value)) {
        if ((node.required || []).includes(key)) continue;
        box.appendChild(this.optional(key, child, keys));
        continue;
      }
      box.appendChild(this.field(child, value[key], keys.concat(key), label(key)));
    }
    return box;
  }

  optional(key, node, keys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'add';
    button.textContent = `+ ${label(key)}`;
    button.addEventListener('click', () => {
      this.get(keys)[key] = this.initial(node);
      this.onRebuild();
    });
    return button;
  }

  array(node, value, keys, name) {
    const box = document.createElement('fieldset');
    box.className = 'array';
    box.dataset.path = pathString(keys);
    const legend = document.createElement('legend');
    legend.textContent = name;
    box.appendChild(legend);
    const singular = name.replace(/s$/, '').replace(/^layer$/, 'soil layer').replace(/^case$/, 'load case');
    value.forEach((item, k) => {
      const row = this.field(node.items, item, keys.concat(k), `${singular} ${k + 1}`);
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'remove';
      remove.title = `Remove ${singular} ${k + 1}`;
      remove.textContent = '×';
      remove.addEventListener('click', () => {
        value.splice(k, 1);
        this.onRebuild();
      });
      const wrap = document.createElement('div');
      wrap.className = 'item';
      wrap.append(row, remove);
      box.appendChild(wrap);
    });
    if (node.maxItems === undefined || value.length < node.maxItems) {
      const add = document.createElement('button');
      add.type = 'button';
      add.className = 'add';
      add.textContent = `+ ${singular}`;
      add.addEventListener('click', () => {
        // A new item starts as a copy of the last one, or from the schema.
        value.push(value.length ? structuredClone(value[value.length - 1]) : this.initial(node.items));
        this.onRebuild();
      });
      box.appendChild(add);
    }
    return box;
  }

  // The name of the field that tells the variants of a choice apart (type, model, head, ...).
  discriminator(choices) {
    const objects = choices.map((c) => this.resolve(c)).filter((c) => c.type === 'object');
    if (!objects.length) return null;
    const keys = Object.keys(objects[0].properties || {}).filter((k) => objects.every((o) => o.properties[k] && 'const' in o.properties[k]));
    return keys[0] || null;
  }

  choiceLabel(choice, key) {
    if ('const' in choice) return String(choice.const);
    if (choice.type === 'object' && key) return String(choice.properties[key].const);
    if (choice.type === 'array') return 'table';
    return 'values';
  }

  choice(choices, value, keys, name) {
    const resolved = choices.map((c) => this.resolve(c));
    const key = this.discriminator(resolved);
    const matches = (c) => ('const' in c ? value === c.const
      : c.type === 'object' ? value !== null && typeof value === 'object' && !Array.isArray(value) && (!key || value[key] === c.properties[key].const)
        : c.type === 'array' ? Array.isArray(value) : typeof value === 'number');
    const current = Math.max(0, resolved.findIndex(matches));
    const box = document.createElement('fieldset');
    box.className = 'object choice';
    box.dataset.path = pathString(keys);
    const legend = document.createElement('legend');
    legend.textContent = name;
    box.appendChild(legend);
    const row = document.createElement('label');
    row.className = 'field';
    const caption = document.createElement('span');
    caption.className = 'name';
    caption.textContent = key ? label(key) : 'kind';
    const select = document.createElement('select');
    select.dataset.path = pathString(key ? keys.concat(key) : keys);
    resolved.forEach((c, k) => select.appendChild(Object.assign(document.createElement('option'),
      { value: String(k), textContent: label(this.choiceLabel(c, key)), selected: k === current })));
    select.addEventListener('change', () => {
      const chosen = resolved[Number(select.value)];
      let next = this.initial(chosen);
      // Values of the same name carry over to the new type.
      if (next && typeof next === 'object' && !Array.isArray(next) && value && typeof value === 'object') {
        for (const k of Object.keys(next)) if (k !== key && k in value) next[k] = value[k];
      }
      this.set(keys, next);
      this.onRebuild();
    });
    row.append(caption, select);
    box.appendChild(row);
    const chosen = resolved[current];
    if (chosen.type === 'object') box.appendChild(this.object(chosen, value, keys, '', key));
    else if (chosen.type === 'array') box.appendChild(this.array(chosen, value, keys, 'points'));
    return box;
  }

  // One value: a number (or a word such as "default" where the schema allows one), a name out
  // of a list, a yes/no, a text.
  input(node, value, keys, name, choices) {
    const row = document.createElement('label');
    row.className = 'field';
    const caption = document.createElement('span');
    caption.className = 'name';
    caption.textContent = name;
    const path = pathString(keys);
    let control;
    const numberNode = choices ? this.resolve(choices.find((c) => !('const' in this.resolve(c)))) : node;
    const words = choices ? choices.map((c) => this.resolve(c)).filter((c) => 'const' in c).map((c) => c.const) : [];
    if (node.enum) {
      control = document.createElement('select');
      for (const option of node.enum) control.appendChild(Object.assign(document.createElement('option'),
        { value: option, textContent: label(option), selected: option === value }));
      control.addEventListener('change', () => {
        this.set(keys, control.value);
        // The LRFD tables appear with the option that asks for them; the units change every unit.
        if (keys[0] === 'units') this.onRebuild();
        else this.onChange(keys);
      });
    } else if (node.type === 'boolean') {
      control = Object.assign(document.createElement('input'), { type: 'checkbox', checked: Boolean(value) });
      control.addEventListener('change', () => {
        this.set(keys, control.checked);
        if (path === 'options.lrfd') this.onRebuild();
        else this.onChange(keys);
      });
    } else {
      control = Object.assign(document.createElement('input'), { type: 'text', value: value == null ? '' : String(value) });
      control.spellcheck = false;
      const numeric = ['number', 'integer'].includes((numberNode || {}).type);
      if (words.length) control.placeholder = words.join(' or ');
      control.addEventListener('input', () => {
        const text = control.value.trim();
        // A text that is not a number goes to the server as it is: its answer names the field.
        const v = numeric && text !== '' && !words.includes(text) && Number.isFinite(Number(text)) ? Number(text) : text;
        this.set(keys, v);
        this.onChange(keys);
      });
      if (numeric) control.inputMode = 'decimal';
    }
    control.dataset.path = path;
    const unit = document.createElement('span');
    unit.className = 'unit';
    unit.textContent = unitOf(numberNode, this.system);
    const usual = usualOf(numberNode, this.system);
    if (usual) row.title = usual;
    const note = document.createElement('span');
    note.className = 'note';
    note.dataset.noteFor = path;
    row.append(caption, control, unit, note);
    return row;
  }

  // Clears the notes beside the fields.
  clearNotes() {
    for (const note of this.root.querySelectorAll('.note')) note.replaceChildren();
    for (const row of this.root.querySelectorAll('.field.flagged, fieldset.flagged')) row.classList.remove('flagged');
  }

  // A note beside the field of `path`; false when no field has that path.
  note(path, text, kind) {
    const note = [...this.root.querySelectorAll('.note')].find((n) => n.dataset.noteFor === path);
    if (!note) return false;
    const item = document.createElement('div');
    item.className = `finding ${kind}`;
    item.textContent = text;
    note.appendChild(item);
    note.parentElement.classList.add('flagged');
    const block = note.closest('details');
    if (block) block.open = true;
    return true;
  }

  // The field a finding of the input check concerns: the item it names ("soil layer 2", "pile
  // section 1", "load case 3", at the top or the bottom) and, among that item's fields, the one
  // whose name the finding's text holds (the longest such name). Null when it names none.
  fieldOfFinding(text) {
    const lower = text.toLowerCase();
    let base = null;
    let m;
    if ((m = lower.match(/soil layer (\d+)/))) {
      base = `soil.layers[${Number(m[1]) - 1}]`;
      if (/at the top|top of/.test(lower)) base += '.top';
      else if (/at the bottom|bottom of/.test(lower)) base += '.bottom';
    } else if ((m = lower.match(/(?:pile )?section (\d+)/))) {
      base = `sections[${Number(m[1]) - 1}]`;
    } else if ((m = lower.match(/load case (\d+)/))) {
      base = `loading.cases[${Number(m[1]) - 1}]`;
    } else {
      base = 'options';
    }
    let best = null;
    for (const note of this.root.querySelectorAll('.note')) {
      const path = note.dataset.noteFor;
      if (!path.startsWith(base + '.') && !path.startsWith(base + '[')) continue;
      const rest = path.slice(base.length + 1);
      const leaf = label(rest.split('.').pop().replace(/\[\d+\]$/, ''));
      if (!leaf || !lower.includes(leaf)) continue;
      if (!best || leaf.length > best.leaf.length || (leaf.length === best.leaf.length && rest.length < best.rest.length)) {
        best = { path, leaf, rest };
      }
    }
    return best ? best.path : null;
  }
}
