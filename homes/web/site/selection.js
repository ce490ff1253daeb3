// The selection: the buildings and floor tiles picked on the map. The one picked
// last is the one the panel shows (state.selection); Shift- or Ctrl-click and a box
// add more, and moving, nudging, duplicating, deleting, copying and cutting work on
// them all.
import {actions, state} from './editor_state.js';

const keyOf = ({kind, number}) => `${kind}:${number}`;
let picked = new Map();  // key -> entry, in the order picked

export const selectedEntries = () => [...picked.values()];
export const selectedCount = () => picked.size;
export const isSelected = (entry) => picked.has(keyOf(entry));

// Selects only this entry, or nothing for the city.
export function selectOnly(entry) {
  picked = new Map(entry.kind === state.kinds.city ? [] : [[keyOf(entry), entry]]);
  actions.showSelected(entry);
}

// Adds entries to the selection; the last becomes the one the panel shows.
export function addToSelection(entries) {
  for (const entry of entries) picked.set(keyOf(entry), entry);
  if (entries.length) actions.showSelected(entries[entries.length - 1]);
}

// Takes an entry out of the selection, or puts it in.
export function toggleSelected(entry) {
  if (entry.kind === state.kinds.city) return;
  if (!picked.delete(keyOf(entry))) return addToSelection([entry]);
  const rest = selectedEntries();
  actions.showSelected(rest.length ? rest[rest.length - 1] : {kind: state.kinds.city, number: 0});
}

// After a change: what no longer exists leaves the selection. Returns whether the
// entry the panel shows is still there.
export function keepExisting(city) {
  const exists = ({kind, number}) =>
    kind === state.kinds.city || number <= (kind === state.kinds.building ? city.anz : city.fnz);
  for (const [key, entry] of picked) if (!exists(entry)) picked.delete(key);
  return exists(state.selection);
}

// Selects entries in place of the selection, as a paste or a duplicate leaves it.
export function selectEntries(entries) {
  picked = new Map();
  if (entries.length) addToSelection(entries);
  else actions.showSelected({kind: state.kinds.city, number: 0});
}
