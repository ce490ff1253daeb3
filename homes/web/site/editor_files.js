// The editor's files and folders: a game folder opened with the browser's folder
// picker (where the browser can write to it), a file input or the bundled city, put
// into the module's memory file system; and saving the level file, into the opened
// folder where the browser can write to it, else as a download. Opening another city
// asks first where there is unsaved work, and saving in place asks before it
// overwrites a level file changed since it was opened, or creates a missing one.
import {bundledFiles, pickedFiles, writeFolder} from './game_folder.js';
import {actions, element, hook, state} from './editor_state.js';
import {ask} from './question_box.js';
import {mayDiscard, setSaved} from './unsaved_work.js';

export const folderRoot = '/city';
let folderHandle = null;  // the opened folder, where the browser can write to it
let levelName = '';       // the level file's path in the folder, as it is spelled there
let levelOnDisk = null;   // the level file's bytes as opened or last saved; null: none
let replacing = false;    // a new city in place of the folder's level, not yet saved

// The folder's files in the memory file system; its level file, however it is
// spelled, under the name the game reads. Returns the files as put there.
export function putFolderInModule(files) {
  const levelPath = state.editor.levelPath();
  levelName = levelPath;
  levelOnDisk = null;
  replacing = false;
  const named = files.map((file) => {
    if (file.path.toLowerCase() !== levelPath) return file;
    levelName = file.path;
    levelOnDisk = file.data;
    return {path: levelPath, data: file.data};
  });
  writeFolder(state.editor, folderRoot, named);
  state.editor.FS.mkdirTree(`${folderRoot}/${levelPath.slice(0, levelPath.lastIndexOf('/'))}`);
  return named;
}

const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

// The level file in the opened folder as it is now: its handle's folder and name,
// and its bytes (null when there is none).
async function levelInFolder() {
  const parts = levelName.split('/');
  let folder = folderHandle;
  try {
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
    const file = await (await folder.getFileHandle(parts.at(-1))).getFile();
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    if (error.name === 'NotFoundError') return null;
    throw error;
  }
}

// Whether the level file may be written: it is still the one opened, or the person
// says so.
async function mayWriteLevel() {
  const now = await levelInFolder();
  if (now === null && levelOnDisk === null) {
    return ask(`The game folder has no ${levelName}. Create it with this city?`,
               {yesText: 'Create', noText: 'Cancel'});
  }
  if (now !== null && replacing) {
    return ask(`Replace ${levelName} in the game folder with the new city?`, {yesText: 'Replace', noText: 'Cancel'});
  }
  if (now !== null && levelOnDisk !== null && sameBytes(now, levelOnDisk)) return true;
  return ask(`${levelName} in the game folder has changed since it was opened. Overwrite it with this city?`,
             {yesText: 'Overwrite', noText: 'Cancel'});
}

async function save() {
  const bytes = state.editor.levelBytes();
  if (folderHandle) {
    if (!await mayWriteLevel()) {
      actions.setStatus('Not saved.');
      return;
    }
    hook.saved = bytes;
    let folder = folderHandle;
    const parts = levelName.split('/');
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
    const file = await folder.getFileHandle(parts.at(-1), {create: true});
    const writable = await file.createWritable();
    await writable.write(bytes);
    await writable.close();
    levelOnDisk = bytes;
    replacing = false;
    setSaved(bytes);
    actions.setStatus(`Saved ${levelName} in the game folder.`);
    return;
  }
  hook.saved = bytes;
  const levelPath = state.editor.levelPath();
  const [folder, name] = [levelPath.slice(0, levelPath.lastIndexOf('/')), levelPath.split('/').at(-1)];
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  setSaved(bytes);
  actions.setStatus(`Saved as ${name}: put it into the game folder's ${folder} folder.`);
}
element('save').addEventListener('click', () => save().catch((error) => actions.showReport(`The city cannot be saved: ${error.message}`)));

// Every file under the folder, {path, data}: the folders still to read are kept in a
// list rather than on the call stack, however deep the folder.
async function readDirectory(handle) {
  const found = [];
  const folders = [{handle, prefix: ''}];
  while (folders.length) {
    const {handle: folder, prefix} = folders.pop();
    for await (const [name, child] of folder.entries()) {
      const path = prefix + name;
      if (child.kind === 'directory') folders.push({handle: child, prefix: `${path}/`});
      else found.push({path, data: new Uint8Array(await (await child.getFile()).arrayBuffer())});
    }
  }
  return found;
}

const failed = (what) => (error) => {
  actions.setStatus('');
  actions.showReport(`${what}: ${error.message || error}`);
};

// Opens a game folder's files, once unsaved work may be discarded; handle: the
// folder where the browser can write to it.
async function openPickedFolder(files, name, handle) {
  if (!await mayDiscard(`open the folder “${name}”`)) return;
  await actions.openFolder(files);
  folderHandle = handle;
  setSaved(state.editor.levelBytes(), `the city in the folder “${name}”`);
  if (levelOnDisk === null) {
    actions.setStatus(`The folder has no ${levelName}: the problems are the game's with it, and saving creates it.`);
  }
}

element('open-folder').addEventListener('click', () => {
  if (!window.showDirectoryPicker) {
    element('folder').click();
    return;
  }
  window.showDirectoryPicker({mode: 'readwrite'}).then(async (handle) => {
    await openPickedFolder(await readDirectory(handle), handle.name, handle);
  }).catch((error) => {
    if (error.name !== 'AbortError') failed('The game folder cannot be read')(error);
  });
});

element('folder').addEventListener('change', (event) => {
  const input = event.target;
  if (input.files.length === 0) return;
  const name = input.files[0].webkitRelativePath.split('/')[0];
  pickedFiles(input.files).then((found) => openPickedFolder(found, name, null))
    .catch(failed('The game folder cannot be read')).finally(() => { input.value = ''; });
});

// The bundled city, as the editor opens first; with a level of its own when given.
export async function openBundledCity(level = null) {
  let files = await bundledFiles(state.editor);
  if (level) files = files.map((file) => (file.path.toLowerCase() === state.editor.levelPath() ? {...file, data: level} : file));
  folderHandle = null;
  await actions.openFolder(files);
  setSaved(state.editor.levelBytes(), 'the bundled city');
}

element('bundled-city').addEventListener('click', async () => {
  if (!await mayDiscard('open the bundled city')) return;
  openBundledCity().catch(failed('The bundled city cannot be loaded'));
});

// A new city keeps the open folder's pictures (the bundled ones at first), and is
// saved where the folder's level is.
element('new-city').addEventListener('click', async () => {
  if (!await mayDiscard('start a new city')) return;
  actions.openFolder(null, {fresh: true}).then(() => {
    replacing = true;
    setSaved(state.editor.levelBytes(), 'the new city');
  }).catch(failed('A new city cannot be made'));
});
