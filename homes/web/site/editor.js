// The city editor's page. The editor's module (app/editor_main.cpp) holds the city:
// it reads, changes and draws it with the game's own code, and a worker checks it
// (problem_list.js). The page loads a game folder into the module's memory file
// system, has the browser decode its pictures, draws the map from the city the module
// has read, turns pointer, wheel and touch into edits, and saves the level file the
// module writes. Each part is a module of its own; this one opens cities and
// refreshes the parts after a change.
import {loadEditorModule, readCity} from './editor_bridge.js';
import {fitMap, drawMap, forgetOverviews, mapMendedAndAfresh, overview, pickEntry,
        updateOverviews, whenIdle} from './city_map.js';
import {showHistory} from './edit_history.js';
import './editor_keys.js';
import {endPlacing} from './edit_tools.js';
import {folderRoot, openBundledCity, putFolderInModule} from './editor_files.js';
import {bundledFiles} from './game_folder.js';
import {actions, element, hook, state} from './editor_state.js';
import {showFields} from './field_panel.js';
import {choices, decodeFolderPictures, folderFiles, pictureOf} from './folder_pictures.js';
import {drawLiveView} from './live_view.js';
import './map_gestures.js';
import './map_view_keys.js';
import './side_drawer.js';
import {checkFolder, scheduleCheck} from './problem_list.js';
import {reportBox} from './report_box.js';
import {keepExisting, selectedEntries, selectEntries, selectOnly} from './selection.js';
import {readDriveFrame} from './test_drive.js';
import {keepAfterChange, offerKeptWork, setSaved} from './unsaved_work.js';

// The test hook, window.editor: the parts' counts, and what the page shows.
Object.defineProperties(hook, {
  selection: {get: () => state.selection, enumerable: true},
  selected: {get: () => selectedEntries(), enumerable: true},
  city: {get: () => state.city, enumerable: true},
  livePoint: {get: () => state.livePoint, enumerable: true},
  view: {get: () => state.view, enumerable: true},
});
Object.assign(hook, {
  // The test drive's exact 640x480 frame as RGBA rows, whichever present draws it;
  // null before the drive's first frame.
  readDriveFrame,
  // The map's pixels drawn from the overviews as changes have mended them, and from
  // overviews made afresh: a mended overview should look the same.
  mapMendedAndAfresh,
  // A building or floor tile whose middle shows on the map and is its own, the
  // nearest to the map's centre, with the floor grid: where a test or a
  // demonstration grabs one.
  pickBuilding: () => pickEntry(state.kinds.building),
  pickTile: () => pickEntry(state.kinds.tile),
  // The bundled folder's files as the module reads its archive, {path, data}.
  bundledFiles: () => bundledFiles(state.editor),
});
window.editor = hook;

actions.setStatus = (text) => {
  element('status').textContent = text;
};

const report = reportBox({onClosed: () => state.editor?.reportClosed()});
actions.showReport = (text) => report.show(text);
actions.closeReport = () => report.close();
actions.drawLiveView = drawLiveView;

actions.showSelected = (selection) => {
  state.selection = selection;
  showFields();
  drawMap();
};
actions.select = selectOnly;

// After every change: the city read again, the map, the panel, the live view and
// the checker's report.
function refresh() {
  const city = readCity();
  showHistory(city);
  if (keepExisting(city)) showFields();
  else selectEntries(selectedEntries());
  updateOverviews();
  drawMap();
  drawLiveView();
  scheduleCheck();
  whenIdle(() => overview('fine'));
}

actions.changed = () => {
  hook.changes += 1;
  refresh();
  keepAfterChange();
};

// Opens a folder's city, its files given as {path, data} (the open folder's again
// when null); a fresh city in place of the folder's level when asked.
actions.openFolder = async (files, {fresh = false} = {}) => {
  endPlacing();
  actions.setStatus('Reading the city…');
  const opened = files ?? folderFiles();
  checkFolder(putFolderInModule(opened));
  // The level is read while the browser decodes the pictures.
  const decoding = decodeFolderPictures(opened);
  state.editor.openCity(folderRoot, fresh);
  showHistory(readCity());
  await decoding;
  const failure = state.editor.startLiveView();
  const floor = pictureOf('tF', choices('tF')[0]?.value);
  state.grid = floor ? floor.width : 64;
  actions.select({kind: state.kinds.city, number: 0});
  forgetOverviews();  // the new city, its pictures and its grid
  refresh();
  fitMap();
  hook.opened += 1;
  actions.setStatus(failure ? `The game stops at start-up: ${failure}` : '');
};

// A city kept unsaved by an earlier visit opens over the bundled pictures: the
// folder it came from can be opened only by the person.
async function restoreKept(level, name) {
  await openBundledCity(level);
  setSaved(null, name);
  actions.setStatus(`Restored the unsaved changes to ${name}, with the bundled city's pictures.`);
}

hook.ready = loadEditorModule(actions.showReport).then(async () => {
  await openBundledCity();
  return true;
}).catch((error) => {
  actions.setStatus('');
  actions.showReport(`The editor cannot be loaded: ${error.message || error}`);
  console.error(error);
  return false;
});
// Offered once the bundled city shows; the test hook's ready does not wait for it.
hook.ready.then((ready) => ready && offerKeptWork(restoreKept)).catch((error) => {
  actions.showReport(`The unsaved changes cannot be restored: ${error.message || error}`);
});
