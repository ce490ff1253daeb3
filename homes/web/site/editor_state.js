// What the city editor's parts share: the state of the page, the test hook that
// counts what they did, and the actions they ask of each other (editor.js gives them).

// What the tests read; also handy from the console. The page shows it as
// window.editor, with the selection, the live view's point and the map's view.
export const hook = {
  ready: null,        // a promise of the bundled city's opening
  opened: 0,          // cities opened
  changes: 0,         // edits, undos and redos done
  liveViews: 0,       // live view frames drawn
  checks: 0,          // checker reports shown
  lastCheckedChange: -1,  // the count of changes when the last report was made
  problems: [],       // the last report's texts (problem_list.js Lines: length, at, slice)
  saved: null,        // the bytes of the last save
  mapFrames: 0,       // map frames drawn
  offered: null,      // whether the opening offered unsaved work kept by an earlier visit
  keptLevel: null,    // whether the browser's storage now keeps a copy of unsaved work
};

export const state = {
  editor: null,       // the editor's module once it has loaded (editor_bridge.js)
  kinds: null,        // the kinds of entries as the module numbers them: {city, building, tile}
  city: null,         // the city as the module has read it (editor_bridge.js readCity)
  grid: 64,           // the floor grid: the first floor tile picture's width
  selection: {kind: 0, number: 0},
  livePoint: {x: 0, y: 0},  // the world point the live view shows
  view: {x: 0, y: 0, zoom: 0.25},  // the world point at the map's top-left corner
  preview: null,      // an entry being dragged or resized: {kind, number, x, y[, w, h]}
  groupShift: null,   // how far a drag moves a selection of many: {dx, dy}
  marquee: null,      // the box a Shift-drag selects with, in world pixels: {x, y, w, h}
  placing: null,      // 'building' or 'tile' while an add waits for its place
};

// Given by editor.js: select(entry) (it alone), showSelected(entry) (in the panel), changed(), drawLiveView(), setStatus(text),
// showReport(text), closeReport(), openFolder(files, {fresh}); by edit_tools.js: place(point, free).
export const actions = {};

export const element = (id) => document.getElementById(id);

// Whether a key is the editor's: not while the test drive runs, a field is typed in or
// a question waits for its answer.
export const editorKey = (event) =>
  element('drive').hidden && !event.target.closest?.('input, textarea, select, dialog');
