// The editor's own keys outside the fields, and the list of every key and gesture
// (the "?" button and the ? key): Escape cancels adding or a drag, else deselects;
// Delete and Backspace delete the selection, Ctrl+D duplicates it and the arrow keys
// nudge it by the floor grid (Shift: by one); Ctrl+C, Ctrl+X and Ctrl+V copy, cut
// and paste it as level text; Ctrl+S saves, also from a field, whose text is taken
// first.
import {endPlacing} from './edit_tools.js';
import {actions, editorKey, element, state} from './editor_state.js';
import {cancelGesture} from './map_gestures.js';
import {selectedCount, selectedEntries, selectEntries} from './selection.js';

const nudges = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};

const help = element('help');
element('show-help').addEventListener('click', () => help.showModal());
element('help-close').addEventListener('click', () => help.close());

function escape() {
  if (state.placing) {
    endPlacing();
    actions.setStatus('');
  } else if (!cancelGesture() && (selectedCount() > 0 || state.selection.kind !== state.kinds.city)) {
    actions.select({kind: state.kinds.city, number: 0});
  }
}

document.addEventListener('keydown', (event) => {
  if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 's') {
    if (!element('drive').hidden || help.open || element('question').open) return;
    event.preventDefault();  // not the browser's saving of the page
    if (event.target.closest?.('input')) event.target.blur();  // its change is made first
    element('save').click();
    return;
  }
  if (!editorKey(event) || event.altKey) return;
  if (event.ctrlKey || event.metaKey) {
    if (event.key.toLowerCase() !== 'd' || event.shiftKey) return;
    element('duplicate').click();  // not the browser's bookmark
    event.preventDefault();
    return;
  }
  if (nudges[event.key] && selectedCount() > 0) nudge(nudges[event.key], event.shiftKey ? 1 : state.grid);
  else if (event.key === 'Delete' || event.key === 'Backspace') element('delete').click();
  else if (event.key === 'Escape') escape();
  else if (event.key === '?') help.showModal();
  else return;
  event.preventDefault();
});

function nudge([dx, dy], step) {
  state.editor.moveEntries(selectedEntries(), dx * step, dy * step);
  actions.changed();
}

// The clipboard's own events, so that Ctrl+C, Ctrl+X and Ctrl+V (and the browser's
// menu) need no permission; in a field they keep their meaning.
const clipboardKey = (event) => editorKey(event) && !help.open && state.city;

document.addEventListener('copy', (event) => {
  if (!clipboardKey(event) || selectedCount() === 0) return;
  event.clipboardData.setData('text/plain', state.editor.copyEntries(selectedEntries()));
  event.preventDefault();
  actions.setStatus(`Copied ${described(selectedEntries())}.`);
});
document.addEventListener('cut', (event) => {
  if (!clipboardKey(event) || selectedCount() === 0) return;
  const entries = selectedEntries();
  event.clipboardData.setData('text/plain', state.editor.copyEntries(entries));
  event.preventDefault();
  element('delete').click();
  actions.setStatus(`Cut ${described(entries)}.`);
});
document.addEventListener('paste', (event) => {
  if (!clipboardKey(event)) return;
  event.preventDefault();
  const {entries, refusal} = state.editor.pasteEntries(event.clipboardData.getData('text/plain'));
  if (!entries) return actions.setStatus(refusal);
  selectEntries(entries);
  actions.changed();
  actions.setStatus(`Pasted ${described(entries)}.`);
});

// "2 buildings and 1 floor tile"
function described(entries) {
  const count = (kind) => entries.filter((entry) => entry.kind === kind).length;
  const words = (n, one, many) => `${n} ${n === 1 ? one : many}`;
  const buildings = count(state.kinds.building), tiles = count(state.kinds.tile);
  return [buildings && words(buildings, 'building', 'buildings'), tiles && words(tiles, 'floor tile', 'floor tiles')]
    .filter(Boolean).join(' and ');
}
