'use strict';
// A game folder in a module's memory file system, for the game page and the city
// editor alike: the bundled folder unpacked from its archive, a folder's files
// written under a root, and its pictures decoded by the browser and handed to the
// module (the browser decodes only asynchronously, the game loads its pictures in
// one go).
window.quarnGameFolder = (() => {
  // The bytes of a gzip'd stream, unzipped as they arrive (a fetch's body: unzipping
  // a whole Blob afterwards took Chromium 100 to 170 ms for the bundled city), read
  // chunk by chunk (a Response made of the stream took two to three times as long).
  async function gunzip(stream) {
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

  // The regular files of a ustar archive as {path, data}.
  function untar(bytes) {
    const text = new TextDecoder();
    const field = (offset, length) => {
      const raw = bytes.subarray(offset, offset + length);
      const end = raw.indexOf(0);
      return text.decode(end < 0 ? raw : raw.subarray(0, end));
    };
    const files = [];
    for (let offset = 0; offset + 512 <= bytes.length;) {
      const name = field(offset, 100);
      if (!name) break;  // the archive's closing zero blocks
      const size = parseInt(field(offset + 124, 12).trim() || '0', 8);
      const type = field(offset + 156, 1);
      const prefix = field(offset + 345, 155);
      const start = offset + 512;
      if (type === '0' || type === '') {
        files.push({path: prefix ? `${prefix}/${name}` : name, data: bytes.subarray(start, start + size)});
      }
      offset = start + Math.ceil(size / 512) * 512;
    }
    return files;
  }

  function removeTree(FS, path) {
    if (!FS.analyzePath(path).exists) return;
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const child = `${path}/${name}`;
      if (FS.isDir(FS.stat(child).mode)) removeTree(FS, child);
      else FS.unlink(child);
    }
    FS.rmdir(path);
  }

  // The files, {path, data}, as the only ones under the root.
  function writeFolder(module, root, files) {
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

  // The module's side of some bytes: copied into its memory for the calls.
  function withBytesInModule(module, bytes, use) {
    const pointer = module._malloc(bytes.length);
    try {
      module.HEAPU8.set(bytes, pointer);
      return use(pointer, bytes.length);
    } finally {
      module._free(pointer);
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
  async function decodePictures(module, files, {onDecoded = () => {}, keep = () => false} = {}) {
    const pictures = files.filter(({data}) => withBytesInModule(module, data, (at, size) =>
      module._quarn_browser_must_decode(at, size)));
    let decoded = 0;
    await Promise.all(pictures.map(async (file) => {
      let bitmap = null;
      let failure = '';
      try {
        bitmap = await decodeInBrowser(file.data);
      } catch (error) {
        failure = String(error.message || error);
      }
      withBytesInModule(module, file.data, (at, size) => {
        if (bitmap) {
          withBytesInModule(module, rgbaOf(bitmap), (rgba) =>
            module._quarn_picture_decoded(at, size, bitmap.width, bitmap.height, rgba));
        } else {
          module.ccall('quarn_picture_undecodable', null, ['number', 'number', 'string'], [at, size, failure]);
        }
      });
      if (bitmap && !keep(file, bitmap)) bitmap.close();
      decoded += 1;
      onDecoded(decoded, pictures.length);
    }));
  }

  return {gunzip, untar, removeTree, writeFolder, withBytesInModule, decodePictures};
})();
