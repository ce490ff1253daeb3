// The city editor's module (app/editor_main.cpp), loaded, and the city as it has
// read it. The module holds the city: it reads, checks, changes and draws it with the
// game's own code; the page calls it through its bindings.
import createQuarnEditor from './quarn-editor.js';
import {state} from './editor_state.js';

// Loads the module; onReport(text) shows the game's error reports.
export async function loadEditorModule(onReport) {
  state.editor = await createQuarnEditor({onReport});
  state.kinds = state.editor.entryKinds();
  state.selection = {kind: state.kinds.city, number: 0};
  return state.editor;
}

// The city as the module read it after the last change, for the map: the counts, the
// ground colour, the columns the map draws (indexed from 1) and whether a change can
// be undone or redone.
export function readCity() {
  state.city = state.editor.city();
  return state.city;
}
