// The checker's problems with the edited level and the folder's pictures, made again
// after each change by the checker's worker (check_worker.js), so that the map stays
// live while a big city is checked. Problems that differ only in their item number
// show as one row, "100,000 floor tiles: …", that expands to list them; the list draws
// only the rows in view, so that it shows any number. A problem with a building or
// floor tile selects it and shows it on the map.
import {showOnMap} from './city_map.js';
import {actions, element, hook, state} from './editor_state.js';
import {virtualList} from './virtual_list.js';

const kRowHeight = 22;  // px, as editor.css draws a row
const counted = new Intl.NumberFormat('en');

const worker = new Worker(new URL('./check_worker.js', import.meta.url), {type: 'module'});
let opening = 0;       // the folders sent: a report on an earlier one is dropped
let checks = 0;        // the checks asked for
let asked = null;      // the check the worker is making: {id, opening, change}
let timer = 0;         // a check waiting for the page to be free
let wanted = false;    // a change since the check asked for

// Lines of one text, read one by one: starts[i] is where line i begins, and the
// last start is one past the end of the last line.
class Lines {
  constructor(text, starts) {
    this.text = text;
    this.starts = starts;
  }

  get length() {
    return this.starts.length - 1;
  }

  at(index) {
    const i = index < 0 ? index + this.length : index;
    return this.text.slice(this.starts[i], this.starts[i + 1] - 1);
  }

  slice(begin = 0, end = this.length) {
    const from = begin < 0 ? Math.max(begin + this.length, 0) : Math.min(begin, this.length);
    const to = end < 0 ? Math.max(end + this.length, 0) : Math.min(end, this.length);
    const out = [];
    for (let i = from; i < to; ++i) out.push(this.at(i));
    return out;
  }
}

// The last report, and each group's problems in report order: group g's are
// members[firsts[g]] to members[firsts[g + 1] - 1].
let report = null;
// The list's rows: a problem's index, or -1 - g for the row of group g.
let rows = new Int32Array(0);
// The groups shown expanded, by their text: it outlives the group's number in a report.
const expanded = new Set();

const list = virtualList(element('problems-view'), element('problems'), {rowHeight: kRowHeight, drawRow});

// The folder opened, its files {path, data} as in the editor's module: the worker
// takes them before the next check. Until its report, the list is an earlier city's.
export function checkFolder(files) {
  opening += 1;
  hook.lastCheckedChange = -1;
  worker.postMessage({type: 'folder', files});
}

// A check after a change, once the page is free and the worker has no check to make.
export function scheduleCheck() {
  wanted = true;
  if (!asked && !timer) timer = setTimeout(askWorker, 0);
}

function askWorker() {
  timer = 0;
  wanted = false;
  const missing = state.editor.showsMissingLevel();
  const level = missing ? new Uint8Array(0) : state.editor.levelBytes();
  checks += 1;
  asked = {id: checks, opening, change: hook.changes};
  worker.postMessage({type: 'check', id: asked.id, level, missing}, [level.buffer]);
}

// A worker that cannot start says so once; the list then keeps its last report.
worker.addEventListener('error', (event) => {
  actions.showReport(`The checker cannot be started: ${event.message || 'its script did not load'}`);
});

worker.addEventListener('message', ({data}) => {
  if (data.failure) actions.showReport(`The city cannot be checked: ${data.failure}`);
  if (data.id === null) return;  // a folder that failed: its check answers too
  const answered = asked;
  asked = null;
  if (data.report && answered.opening === opening) show(data.report, answered.change);
  if (wanted) scheduleCheck();
});

function readReport(found) {
  const {groups, groupSizes} = found;
  const firsts = new Int32Array(groupSizes.length + 1);
  for (let g = 0; g < groupSizes.length; ++g) firsts[g + 1] = firsts[g] + groupSizes[g];
  const members = new Int32Array(groups.length);
  const filled = firsts.slice(0, -1);
  for (let i = 0; i < groups.length; ++i) members[filled[groups[i]]++] = i;
  return {...found, texts: new Lines(found.texts, found.starts), groupTexts: new Lines(found.groupTexts, found.groupStarts),
          firsts, members};
}

// Each group in the place of its first problem, its problems after it when expanded.
function listRows() {
  const {groupSizes, groupTexts, firsts, members} = report;
  let count = 0;
  for (let g = 0; g < groupSizes.length; ++g) {
    count += groupSizes[g] === 1 ? 1 : 1 + (expanded.has(groupTexts.at(g)) ? groupSizes[g] : 0);
  }
  rows = new Int32Array(count);
  let at = 0;
  for (let g = 0; g < groupSizes.length; ++g) {
    if (groupSizes[g] === 1) {
      rows[at++] = members[firsts[g]];
      continue;
    }
    rows[at++] = -1 - g;
    if (expanded.has(groupTexts.at(g))) {
      rows.set(members.subarray(firsts[g], firsts[g + 1]), at);
      at += groupSizes[g];
    }
  }
}

function nounOf(kind, count) {
  if (kind === state.kinds.building) return count === 1 ? 'building' : 'buildings';
  if (kind === state.kinds.tile) return count === 1 ? 'floor tile' : 'floor tiles';
  return count === 1 ? 'key' : 'keys';
}

function drawRow(index, item) {
  const row = rows[index];
  const button = document.createElement('button');
  button.type = 'button';
  if (row < 0) {
    const group = -1 - row;
    const size = report.groupSizes[group];
    const text = report.groupTexts.at(group);
    const kind = report.kinds[report.members[report.firsts[group]]];
    const open = expanded.has(text);
    const fold = document.createElement('span');
    fold.className = 'fold';
    fold.setAttribute('aria-hidden', 'true');
    fold.textContent = open ? '▾' : '▸';
    button.append(fold, `${counted.format(size)} ${nounOf(kind, size)}: ${text}`);
    button.setAttribute('aria-expanded', String(open));
    button.addEventListener('click', () => toggle(index, text));
  } else {
    button.append(report.texts.at(row));
    if (report.groupSizes[report.groups[row]] > 1) item.className = 'member';
    button.addEventListener('click', () => {
      if (report.kinds[row] < 0) return;
      actions.select({kind: report.kinds[row], number: report.numbers[row]});
      showOnMap(state.selection);
    });
  }
  button.title = button.lastChild.textContent;
  item.append(button);
}

// Expands or folds a group; its row keeps the focus.
function toggle(index, text) {
  if (!expanded.delete(text)) expanded.add(text);
  listRows();
  list.show(rows.length);
  list.item(index)?.querySelector('button').focus();
}

function show(found, change) {
  report = readReport(found);
  listRows();
  list.show(rows.length);
  const count = report.texts.length;
  hook.problems = report.texts;
  element('problem-count').textContent = count === 0 ? 'no problems' :
    count === 1 ? '1 problem' : `${count} problems`;
  hook.lastCheckedChange = change;
  hook.checks += 1;
}
