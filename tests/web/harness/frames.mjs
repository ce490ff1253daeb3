// The page's picture against quarn-sim's, pixel for pixel: the game's frame as the page
// reads it back (window.quarn.readFrame()) or a canvas of the page, set against a PNG
// that the page's browser decodes. Both draw the readout in the game's own face; only
// the frame rate's value is left out, which the page counts in its own real frames
// a second and quarn-sim in ticks. A comparison that fails keeps both pictures for a
// look.

import {mkdirSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// The readout's six lines with room for the longest numbers, which change as the game
// runs.
export const kReadout = {width: 200, height: 100};
// The frame rate's value after "FPS: " (26 pixels in the face), with room for four
// digits.
export const kFrameRateValue = {left: 26, top: 0, right: 50, bottom: 13};

// Where failing tests keep what they saw, a folder per failure.
export const kFailureFolder = join(tmpdir(), 'quarn-web-test-failures');

// Writes files ({name: bytes}) to a folder named after the failure; returns the folder.
export function keepFailure(name, files) {
  const folder = join(kFailureFolder, name.replace(/[^a-z0-9]+/gi, '-').slice(0, 80));
  mkdirSync(folder, {recursive: true});
  for (const [file, data] of Object.entries(files)) writeFileSync(join(folder, file), data);
  return folder;
}

// Pixels of the page's picture that differ from the PNG's, but for the frame rate: the
// count, the first few, and the page's picture as PNG bytes when any differs. canvas:
// the id of the canvas to read, or null for the game's frame.
export async function compareFrame(page, png, {canvas = null} = {}) {
  const result = await page.evaluate(async ({base64, frameRate, canvasId}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const source = document.getElementById(canvasId ?? 'screen');
    const {width, height} = source;
    const got = canvasId ? source.getContext('2d').getImageData(0, 0, width, height).data : window.quarn.readFrame();
    if (width !== bitmap.width || height !== bitmap.height)
      return {differing: -1, examples: [`page ${width}x${height}, sim ${bitmap.width}x${bitmap.height}`]};
    let differing = 0;
    const examples = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (x >= frameRate.left && x < frameRate.right && y >= frameRate.top && y < frameRate.bottom) continue;
        const i = (y * width + x) * 4;
        if (got[i] === want[i] && got[i + 1] === want[i + 1] && got[i + 2] === want[i + 2]) continue;
        if (++differing <= 3)
          examples.push(`(${x},${y}) page ${got.slice(i, i + 3).join(',')} sim ${want.slice(i, i + 3).join(',')}`);
      }
    }
    if (differing === 0) return {differing, examples, pagePng: null};
    const picture = new OffscreenCanvas(width, height);
    picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(got), width, height), 0, 0);
    const blob = await picture.convertToBlob({type: 'image/png'});
    const pageBytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (let i = 0; i < pageBytes.length; i += 0x8000) binary += String.fromCharCode(...pageBytes.subarray(i, i + 0x8000));
    return {differing, examples, pagePng: btoa(binary)};
  }, {base64: png.toString('base64'), frameRate: kFrameRateValue, canvasId: canvas});
  return {...result, pagePng: result.pagePng ? Buffer.from(result.pagePng, 'base64') : null};
}

// Throws, naming the first differing pixels and where both pictures are kept, unless
// the page's picture is the PNG's but for the frame rate.
export async function expectFrame(page, png, what, options = {}) {
  const {differing, examples, pagePng} = await compareFrame(page, png, options);
  if (differing === 0) return;
  const keptIn = keepFailure(what, {'sim.png': png, ...(pagePng ? {'page.png': pagePng} : {})});
  throw new Error(`${what}: ${differing} pixels differ from quarn-sim's frame: ${examples.join('; ')}; ` +
                  `both pictures are kept in ${keptIn}`);
}
