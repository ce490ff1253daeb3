// The opened folder's pictures as the editor shows them: the pictures each field
// chooses from (the module's catalogue), decoded by the browser for the map, and as
// images for the panel's pickers.
import {decodePictures} from './game_folder.js';
import {state} from './editor_state.js';

let choicesByField = null;  // field -> [{value, path}], from the module's catalogue
let files = [];             // the opened folder's files: {path, data}
let pictures = new Map();   // folder path (lower case) -> ImageBitmap
const picturesByValue = new Map();  // field -> value -> ImageBitmap
const pictureUrls = new Map();      // folder path (lower case) -> object URL

// The pictures a field chooses from, as {value, path}; none for most fields.
export function choices(field) {
  choicesByField ??= state.editor.pictureChoices();
  return choicesByField[field] ?? [];
}

// Every picture the game would load, decoded by the browser and handed to the
// module; those the fields choose from are kept for the map and the pickers.
export async function decodeFolderPictures(folderFiles) {
  files = folderFiles;
  pictures = new Map();
  for (const url of pictureUrls.values()) if (url) URL.revokeObjectURL(url);
  pictureUrls.clear();
  choices('');
  const chosen = new Set(Object.values(choicesByField).flat().map(({path}) => path.toLowerCase()));
  await decodePictures(state.editor, folderFiles, {
    keep: ({path}, bitmap) => {
      const lower = path.toLowerCase();
      if (!chosen.has(lower)) return false;
      pictures.set(lower, bitmap);
      return true;
    },
  });
  picturesByValue.clear();
}

// The picture of a field's value (du 3: roof 3), or nothing where the folder lacks it.
export function pictureOf(field, value) {
  if (!picturesByValue.has(field)) {
    picturesByValue.set(field, new Map(choices(field).map((choice) => [choice.value, pictures.get(choice.path.toLowerCase())])));
  }
  return picturesByValue.get(field).get(value);
}

// An address of a file of the folder for an image, or '' when the folder lacks it.
export function pictureUrl(path) {
  const lower = path.toLowerCase();
  if (!pictureUrls.has(lower)) {
    const file = files.find((candidate) => candidate.path.toLowerCase() === lower);
    pictureUrls.set(lower, file ? URL.createObjectURL(new Blob([file.data], {type: 'image/bmp'})) : '');
  }
  return pictureUrls.get(lower);
}

// The opened folder's files.
export const folderFiles = () => files;
