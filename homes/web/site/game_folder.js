// A game folder in a module's memory file system, for the game page and the city
// editor alike: a folder the player picks read from the browser, the bundled folder
// downloaded and read by the module's own tar reader, a folder's files written under
// a root, and its pictures decoded by the browser and handed to the module (the
// browser decodes only asynchronously, the game loads its pictures in one go).

export const bundledArchive = 'game.tar.gz';

// The bytes of a gzip'd stream, unzipped as they arrive (a fetch's body: unzipping
// a whole Blob afterwards took Chromium 100 to 170 ms for the bundled city), read
// chunk by chunk (a Response made of the stream took two to three times as long).
export async function gunzip(stream) {
  const reader = stream.pipeThrough(new DecompressionStream('gzip')).getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    chunks.push(value);
    size += value.length;
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The bytes of a gzip'd file, unzipped as they arrive; onProgress(fraction) follows
// the download where the server gives its length.
export async function fetchGunzipped(url, onProgress = () => {}) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  let loaded = 0;
  return gunzip(response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      loaded += chunk.length;
      if (total) onProgress(Math.min(loaded / total, 1));
      controller.enqueue(chunk);
    },
  })));
}

// The bundled folder's files, {path, data}, as the module reads its archive.
export async function bundledFiles(module) {
  return module.archiveFiles(await fetchGunzipped(bundledArchive));
}

// The files of a folder picked with a file input, {path, data}: each path without
// the picked folder's own name, which starts it.
export async function pickedFiles(fileList) {
  const files = await Promise.all([...fileList].map(async (file) => ({
    path: file.webkitRelativePath.split('/').slice(1).join('/'),
    data: new Uint8Array(await file.arrayBuffer()),
  })));
  return files.filter((file) => file.path);
}

// Removes a folder and all in it: the folders found are kept in a list, deepest
// last, rather than on the call stack, and removed once emptied, deepest first.
function removeTree(FS, path) {
  if (!FS.analyzePath(path).exists) return;
  const folders = [path];
  for (let i = 0; i < folders.length; ++i) {
    for (const name of FS.readdir(folders[i])) {
      if (name === '.' || name === '..') continue;
      const child = `${folders[i]}/${name}`;
      if (FS.isDir(FS.stat(child).mode)) folders.push(child);
      else FS.unlink(child);
    }
  }
  for (let i = folders.length - 1; i >= 0; --i) FS.rmdir(folders[i]);
}

// The files, {path, data}, as the only ones under the root.
export function writeFolder(module, root, files) {
  const FS = module.FS;
  removeTree(FS, root);
  FS.mkdirTree(root);
  const made = new Set();
  for (const {path, data} of files) {
    const folder = path.slice(0, Math.max(path.lastIndexOf('/'), 0));
    if (folder && !made.has(folder)) {
      FS.mkdirTree(`${root}/${folder}`);
      made.add(folder);
    }
    FS.writeFile(`${root}/${path}`, data);
  }
}

// The browser's picture of a file: decoded exactly as stored, no colour management,
// no premultiplied alpha.
function decodeInBrowser(bytes) {
  return createImageBitmap(new Blob([bytes], {type: 'image/bmp'}),
                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
}

// One canvas reads the pixels of every picture: drawn with 'copy', a picture
// replaces what was there, alpha included.
let pixelReader = null;
function rgbaOf(bitmap) {
  pixelReader ??= new OffscreenCanvas(1, 1).getContext('2d', {willReadFrequently: true});
  const canvas = pixelReader.canvas;
  if (canvas.width < bitmap.width || canvas.height < bitmap.height) {
    canvas.width = Math.max(canvas.width, bitmap.width);
    canvas.height = Math.max(canvas.height, bitmap.height);
  }
  pixelReader.globalCompositeOperation = 'copy';
  pixelReader.drawImage(bitmap, 0, 0);
  return pixelReader.getImageData(0, 0, bitmap.width, bitmap.height).data;
}

// Every file whose header the module accepts and whose picture is not prepared,
// decoded by the browser and handed to the module; a file the browser cannot decode
// is handed over with the browser's reason. onDecoded(decoded, count) follows the
// progress; keep(file, bitmap) says whether the caller keeps a decoded picture,
// which is otherwise closed.
export async function decodePictures(module, files, {onDecoded = () => {}, keep = () => false} = {}) {
  const pictures = files.filter(({data}) => module.mustDecode(data));
  let decoded = 0;
  await Promise.all(pictures.map(async (file) => {
    let bitmap = null;
    let failure = '';
    try {
      bitmap = await decodeInBrowser(file.data);
    } catch (error) {
      failure = String(error.message || error);
    }
    if (bitmap) module.pictureDecoded(file.data, bitmap.width, bitmap.height, rgbaOf(bitmap));
    else module.pictureUndecodable(file.data, failure);
    if (bitmap && !keep(file, bitmap)) bitmap.close();
    decoded += 1;
    onDecoded(decoded, pictures.length);
  }));
}
