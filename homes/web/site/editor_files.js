// The editor's files and folders: a game folder opened with the browser's folder
// picker (where the browser can write to it), a file input or the bundled city, put
// into the module's memory file system; and saving the level file, into the opened
// folder where the browser can write to it, else as a download.
import {bundledFiles, pickedFiles, writeFolder} from './game_folder.js';
import {actions, element, hook, state} from './editor_state.js';

export const folderRoot = '/city';
let folderHandle = null;  // the opened folder, where the browser can write to it
let levelName = '';       // the level file's path in the folder, as it is spelled there

// The folder's files in the memory file system; its level file, however it is
// spelled, under the name the game reads.
export function putFolderInModule(files) {
  const levelPath = state.editor.levelPath();
  levelName = levelPath;
  const named = files.map((file) => {
    if (file.path.toLowerCase() !== levelPath) return file;
    levelName = file.path;
    return {path: levelPath, data: file.data};
  });
  writeFolder(state.editor, folderRoot, named);
  state.editor.FS.mkdirTree(`${folderRoot}/${levelPath.slice(0, levelPath.lastIndexOf('/'))}`);
}

async function save() {
  const bytes = state.editor.levelBytes();
  hook.saved = bytes;
  if (folderHandle) {
    let folder = folderHandle;
    const parts = levelName.split('/');
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
    const file = await folder.getFileHandle(parts.at(-1), {create: true});
    const writable = await file.createWritable();
    await writable.write(bytes);
    await writable.close();
    actions.setStatus(`Saved ${levelName} in the game folder.`);
    return;
  }
  const levelPath = state.editor.levelPath();
  const [folder, name] = [levelPath.slice(0, levelPath.lastIndexOf('/')), levelPath.split('/').at(-1)];
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  actions.setStatus(`Saved as ${name}: put it into the game folder's ${folder} folder.`);
}
element('save').addEventListener('click', () => save().catch((error) => actions.showReport(`The city cannot be saved: ${error.message}`)));

async function readDirectory(handle, prefix = '') {
  const found = [];
  for await (const [name, child] of handle.entries()) {
    const path = prefix + name;
    if (child.kind === 'directory') found.push(...await readDirectory(child, `${path}/`));
    else found.push({path, data: new Uint8Array(await (await child.getFile()).arrayBuffer())});
  }
  return found;
}

const failed = (what) => (error) => {
  actions.setStatus('');
  actions.showReport(`${what}: ${error.message || error}`);
};

element('open-folder').addEventListener('click', () => {
  if (!window.showDirectoryPicker) {
    element('folder').click();
    return;
  }
  window.showDirectoryPicker({mode: 'readwrite'}).then(async (handle) => {
    const found = await readDirectory(handle);
    await actions.openFolder(found);
    folderHandle = handle;
  }).catch((error) => {
    if (error.name !== 'AbortError') failed('The game folder cannot be read')(error);
  });
});

element('folder').addEventListener('change', (event) => {
  const input = event.target;
  if (input.files.length === 0) return;
  pickedFiles(input.files).then((found) => {
    folderHandle = null;
    return actions.openFolder(found);
  }).catch(failed('The game folder cannot be read')).finally(() => { input.value = ''; });
});

// The bundled city, as the editor opens first.
export async function openBundledCity() {
  folderHandle = null;
  await actions.openFolder(await bundledFiles(state.editor));
}

element('bundled-city').addEventListener('click', () => {
  openBundledCity().catch(failed('The bundled city cannot be loaded'));
});

// A new city keeps the open folder's pictures (the bundled ones at first).
element('new-city').addEventListener('click', () => {
  actions.openFolder(null, {fresh: true}).catch(failed('A new city cannot be made'));
});
