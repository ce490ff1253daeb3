// The toolbar's edits: adding a building or floor tile where the map is clicked next,
// on the floor grid unless Shift is held; duplicating and deleting the selection,
// however many it holds.
import {gridOrigin, snap} from './city_map.js';
import {actions, element, state} from './editor_state.js';
import {selectedEntries, selectEntries, selectOnly} from './selection.js';

const what = {building: 'building', tile: 'floor tile'};

export function endPlacing() {
  state.placing = null;
  element('add-building').setAttribute('aria-pressed', 'false');
  element('add-tile').setAttribute('aria-pressed', 'false');
}

function startPlacing(kind) {
  const again = state.placing === kind;
  endPlacing();
  if (again) return actions.setStatus('');
  const refusal = state.editor.addRefusal(kind === 'building' ? state.kinds.building : state.kinds.tile);
  if (refusal) return actions.setStatus(refusal);
  state.placing = kind;
  element(kind === 'building' ? 'add-building' : 'add-tile').setAttribute('aria-pressed', 'true');
  actions.setStatus(`Click on the map where the ${what[kind]} goes (Shift: off the grid)`);
}

// Adds what waits to be added, two grid squares wide and high, its middle at the
// world point (its corner there when free).
actions.place = (point, free) => {
  const placing = state.placing;
  endPlacing();
  actions.setStatus('');
  const origin = gridOrigin();
  const x = snap(point.x - (free ? 0 : state.grid / 2), origin.x, free);
  const y = snap(point.y - (free ? 0 : state.grid / 2), origin.y, free);
  const kind = placing === 'building' ? state.kinds.building : state.kinds.tile;
  const number = state.editor.addEntry(kind, x, y, 2 * state.grid, 2 * state.grid);
  if (!number) return actions.setStatus(state.editor.addRefusal(kind));
  selectOnly({kind, number});
  actions.changed();
};

element('add-building').addEventListener('click', () => startPlacing('building'));
element('add-tile').addEventListener('click', () => startPlacing('tile'));
element('duplicate').addEventListener('click', () => {
  const entries = selectedEntries();
  if (!entries.length) return;
  const added = state.editor.duplicateEntries(entries, state.grid, state.grid);
  if (!added) {
    return actions.setStatus(state.editor.addRefusal(state.kinds.building) || state.editor.addRefusal(state.kinds.tile) ||
                             `The city has no room for ${entries.length} more.`);
  }
  selectEntries(added);
  actions.changed();
});
element('delete').addEventListener('click', () => {
  const entries = selectedEntries();
  if (!entries.length) return;
  state.editor.removeEntries(entries);
  selectOnly({kind: state.kinds.city, number: 0});
  actions.changed();
});
