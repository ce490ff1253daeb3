// The city editor's map: the floor tiles and roofs of the city as the module has
// read it, seen from above at any zoom, with the selection, the tank's start and the
// live view's point; what lies under a point of the map; the map's view.
import {pictureOf} from './folder_pictures.js';
import {element, hook, state} from './editor_state.js';
import {selectedEntries} from './selection.js';

export const map = element('map');
const mapContext = map.getContext('2d');
// The whole city drawn once at a small scale, mended or made again after a change:
// 'coarse' at the scale of the map fitted to the city, made at once, and 'fine' at up
// to kFinePixels for closer views, made when the page is idle or a view needs it.
const kFinePixels = 4096;
const overviews = new Map();  // which -> {canvas, scale, x, y, bounds}
let overviewCity = null;      // the city the overviews show

const colourOf = (packed) => `rgb(${packed & 255},${(packed >> 8) & 255},${(packed >> 16) & 255})`;

export function resizeMap() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(map.clientWidth * ratio), height = Math.round(map.clientHeight * ratio);
  if (map.width !== width || map.height !== height) {
    map.width = width;
    map.height = height;
  }
  return ratio;
}

function cityBounds() {
  let left = 0, top = 0, right = 1, bottom = 1;  // the tank's start is always in
  const take = (x, y, w, h) => {
    left = Math.min(left, x, x + w);
    top = Math.min(top, y, y + h);
    right = Math.max(right, x, x + w);
    bottom = Math.max(bottom, y, y + h);
  };
  for (let n = 1; n <= state.city.fnz; ++n) take(state.city.xF[n], state.city.yF[n], state.grid, state.grid);
  for (let n = 1; n <= state.city.anz; ++n) if (state.city.bu[n] !== 0) take(state.city.xu[n], state.city.yu[n], state.city.bu[n], state.city.hu[n]);
  return {left, top, right, bottom};
}

export function fitMap() {
  const ratio = resizeMap();
  const bounds = cityBounds();
  const width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  state.view.zoom = Math.min(map.width / width, map.height / height) * 0.95 / ratio;
  state.view.x = bounds.left - (map.width / ratio / state.view.zoom - width) / 2;
  state.view.y = bounds.top - (map.height / ratio / state.view.zoom - height) / 2;
  drawMap();
}

const tilePicture = (n) => pictureOf('tF', state.city.tF[n]);
const roofPicture = (n) => pictureOf('du', state.city.du[n]);

// Draws the floor tiles and roofs whose boxes meet the world rectangle, on a
// context whose transform maps world to its pixels.
function drawCity(context, left, top, right, bottom, skip) {
  drawTiles(context, left, top, right, bottom, skip);
  drawRoofs(context, left, top, right, bottom, skip);
}

function drawTiles(context, left, top, right, bottom, skip) {
  for (let n = 1; n <= state.city.fnz; ++n) {
    const x = state.city.xF[n], y = state.city.yF[n];
    if (x > right || y > bottom || x + state.grid < left || y + state.grid < top) continue;
    if (skip && skip.kind === state.kinds.tile && skip.number === n) continue;
    const picture = tilePicture(n);
    if (picture) context.drawImage(picture, x, y);
    else {
      context.fillStyle = '#777';
      context.fillRect(x, y, state.grid, state.grid);
    }
  }
}

function drawRoofs(context, left, top, right, bottom, skip) {
  for (let n = 1; n <= state.city.anz; ++n) {
    if (state.city.bu[n] === 0) continue;
    if (skip && skip.kind === state.kinds.building && skip.number === n) continue;
    drawRoof(context, n, state.city.xu[n], state.city.yu[n], left, top, right, bottom);
  }
}

function drawRoof(context, n, x, y, left = -Infinity, top = -Infinity, right = Infinity, bottom = Infinity,
                  w = state.city.bu[n], h = state.city.hu[n]) {
  const x0 = Math.min(x, x + w), y0 = Math.min(y, y + h);
  if (x0 > right || y0 > bottom || x0 + Math.abs(w) < left || y0 + Math.abs(h) < top) return;
  const picture = roofPicture(n);
  if (picture) context.drawImage(picture, x0, y0, Math.abs(w), Math.abs(h));
  else {
    context.fillStyle = '#c33';
    context.fillRect(x0, y0, Math.abs(w), Math.abs(h));
  }
  context.strokeStyle = 'rgba(0,0,0,0.6)';
  context.lineWidth = 1 / context.getTransform().a;
  context.strokeRect(x0, y0, Math.abs(w), Math.abs(h));
}

// The overviews of another city, or of the same with other pictures, are made anew.
export function forgetOverviews() {
  overviews.clear();
}

export function overview(which) {
  if (!overviews.has(which)) {
    if (overviews.size === 0) overviewCity = state.city;
    overviews.set(which, drawOverview(which === 'coarse'));
  }
  return overviews.get(which);
}

// A change mends the overviews where it moved, added, removed or repainted a few
// buildings or tiles: on the full city, drawing them again took half a second. A
// change to many (a removal renumbers all that follow) or to the city's bounds
// draws them again.
export function updateOverviews() {
  if (overviews.size === 0) return;
  const boxes = changedBoxes(overviewCity);
  const bounds = cityBounds();
  const sameBounds = [...overviews.values()].every(({bounds: drawn}) =>
    drawn.left === bounds.left && drawn.top === bounds.top && drawn.right === bounds.right && drawn.bottom === bounds.bottom);
  if (!boxes || !sameBounds) {
    overviews.clear();
    return;
  }
  for (const cache of overviews.values()) for (const box of boxes) mendOverview(cache, box);
  overviewCity = state.city;
}

// The boxes of the entries that differ between the copy and the city, where they
// were and where they are; null when there are too many to mend.
function changedBoxes(before) {
  const city = state.city;
  const kMostBoxes = 64;
  const boxes = [];
  const roofBox = (columns, n) => columns.bu[n] === 0 ? null : {
    x: Math.min(columns.xu[n], columns.xu[n] + columns.bu[n]), y: Math.min(columns.yu[n], columns.yu[n] + columns.hu[n]),
    w: Math.abs(columns.bu[n]), h: Math.abs(columns.hu[n])};
  const tileBox = (columns, n) => ({x: columns.xF[n], y: columns.yF[n], w: state.grid, h: state.grid});
  const compare = (count, fields, boxOf) => {
    for (let n = 1; n <= Math.max(before[count], city[count]); ++n) {
      const was = n <= before[count], is = n <= city[count];
      if (was && is && fields.every((field) => before[field][n] === city[field][n])) continue;
      if (was) boxes.push(boxOf(before, n));
      if (is) boxes.push(boxOf(city, n));
      if (boxes.length > kMostBoxes) return false;
    }
    return true;
  };
  if (!compare('anz', ['xu', 'yu', 'bu', 'hu', 'du'], roofBox) || !compare('fnz', ['xF', 'yF', 'tF'], tileBox)) return null;
  return boxes.filter(Boolean);
}

// A box of an overview cleared and drawn again, tiles then roofs, as the map draws
// a close state.view.
function mendOverview(cache, box) {
  const context = cache.canvas.getContext('2d');
  const pad = 2 / cache.scale;  // the roofs' outlines
  const x = box.x - pad, y = box.y - pad, w = box.w + 2 * pad, h = box.h + 2 * pad;
  context.save();
  context.setTransform(cache.scale, 0, 0, cache.scale, -cache.x * cache.scale, -cache.y * cache.scale);
  context.beginPath();
  context.rect(x, y, w, h);
  context.clip();
  context.clearRect(x, y, w, h);
  drawCity(context, x, y, x + w, y + h, null);
  context.restore();
}

export const whenIdle = (work) => (window.requestIdleCallback ? requestIdleCallback(work, {timeout: 2000}) : setTimeout(work, 200));

// The whole city at a scale that fits kFinePixels, or the map's device pixels when
// coarse: the floor tiles as pixels, then the roofs. The scale puts the floor grid on
// whole pixels.
function drawOverview(coarse) {
  const bounds = cityBounds();
  const width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  let scale = Math.min(1, kFinePixels / Math.max(width, height));
  if (coarse) {
    resizeMap();
    const fitted = Math.min(map.width / width, map.height / height);
    if (state.grid * fitted >= 1) scale = Math.min(scale, Math.ceil(state.grid * fitted) / state.grid);
  }
  if (state.grid * scale >= 1) scale = Math.floor(state.grid * scale) / state.grid;
  const canvas = new OffscreenCanvas(Math.max(1, Math.ceil(width * scale)), Math.max(1, Math.ceil(height * scale)));
  const context = canvas.getContext('2d');
  copyTilePixels(context, bounds.left, bounds.top, scale);
  context.setTransform(scale, 0, 0, scale, -bounds.left * scale, -bounds.top * scale);
  drawRoofs(context, bounds.left, bounds.top, bounds.right, bounds.bottom, null);
  return {canvas, scale, x: bounds.left, y: bounds.top, bounds};
}

// The floor tiles on a canvas at a scale, the world's (left, top) at its corner,
// the later over the earlier: each picture scaled once, then its pixels copied, in
// bands of rows, every tile looked at once for each band. Drawn one by one, the full
// city's 100,000 tiles took a second.
function copyTilePixels(context, left, top, scale) {
  const {width, height} = context.canvas;
  const scaled = new Map();  // tile picture value -> {width, height, pixels}
  const scaledPicture = (value) => {
    if (scaled.has(value)) return scaled.get(value);
    const picture = pictureOf('tF', value);
    const w = Math.max(1, Math.round((picture ? picture.width : state.grid) * scale));
    const h = Math.max(1, Math.round((picture ? picture.height : state.grid) * scale));
    let pixels = new Uint32Array(w * h).fill(0xff777777);  // no picture: grey
    if (picture) {
      const drawn = new OffscreenCanvas(w, h).getContext('2d', {willReadFrequently: true});
      drawn.drawImage(picture, 0, 0, w, h);
      pixels = new Uint32Array(drawn.getImageData(0, 0, w, h).data.buffer);
    }
    scaled.set(value, {width: w, height: h, pixels});
    return scaled.get(value);
  };
  // Bands of up to 4 million pixels: the map's overview in one, the finer one in a few.
  const band = Math.max(1, Math.floor((1 << 22) / width));
  for (let bandTop = 0; bandTop < height; bandTop += band) {
    const rows = Math.min(band, height - bandTop);
    const image = context.createImageData(width, rows);
    const target = new Uint32Array(image.data.buffer);
    for (let n = 1; n <= state.city.fnz; ++n) {
      const y0 = Math.round((state.city.yF[n] - top) * scale) - bandTop;
      if (y0 >= rows) continue;
      const picture = scaledPicture(state.city.tF[n]);
      if (y0 + picture.height <= 0) continue;
      const x0 = Math.round((state.city.xF[n] - left) * scale);
      const fromX = Math.max(0, -x0), toX = Math.min(picture.width, width - x0);
      if (fromX >= toX) continue;
      const lastRow = Math.min(picture.height, rows - y0);
      const {pixels} = picture;
      // A tile is a few pixels wide here: a plain loop, where a view of each row
      // to copy made 300,000 small objects for the collector.
      for (let row = Math.max(0, -y0); row < lastRow; ++row) {
        let from = row * picture.width + fromX, to = (y0 + row) * width + x0 + fromX;
        for (let x = fromX; x < toX; ++x) target[to++] = pixels[from++];
      }
    }
    context.putImageData(image, 0, bandTop);
  }
}

// The overview still shows an entry being dragged or resized where it was: that
// place alone is drawn again without it, a few tiles and roofs instead of the
// 100,000 of a full city in state.view.
function drawPlaceWithout(context, entry, pixel) {
  const was = entryBox(entry, false);
  const x = was.x - 2 * pixel, y = was.y - 2 * pixel, w = was.w + 4 * pixel, h = was.h + 4 * pixel;
  context.save();
  context.beginPath();
  context.rect(x, y, w, h);
  context.clip();
  context.fillStyle = colourOf(state.city.GF);
  context.fillRect(x, y, w, h);
  context.imageSmoothingEnabled = false;
  drawCity(context, x, y, x + w, y + h, entry);
  context.restore();
}

let drawPending = false;
export function drawMap() {
  if (drawPending || !state.city) return;
  drawPending = true;
  requestAnimationFrame(drawMapNow);
}

export function drawMapNow() {
  drawPending = false;
  const ratio = resizeMap();
  const scale = state.view.zoom * ratio;
  mapContext.setTransform(1, 0, 0, 1, 0, 0);
  mapContext.fillStyle = colourOf(state.city.GF);
  mapContext.fillRect(0, 0, map.width, map.height);
  mapContext.setTransform(scale, 0, 0, scale, -state.view.x * scale, -state.view.y * scale);
  const left = state.view.x, top = state.view.y, right = state.view.x + map.width / scale, bottom = state.view.y + map.height / scale;
  const dragged = state.preview ? state.preview : null;
  let cache = overview('coarse');
  if (scale > cache.scale * 2) cache = overview('fine');
  if (scale <= cache.scale * 2) {
    mapContext.imageSmoothingEnabled = scale < cache.scale;
    mapContext.drawImage(cache.canvas, cache.x, cache.y, cache.canvas.width / cache.scale, cache.canvas.height / cache.scale);
    if (dragged) drawPlaceWithout(mapContext, dragged, 1 / scale);
  } else {
    mapContext.imageSmoothingEnabled = false;
    drawCity(mapContext, left, top, right, bottom, dragged);
  }
  if (dragged) {
    if (dragged.kind === state.kinds.building) {
      drawRoof(mapContext, dragged.number, dragged.x, dragged.y, -Infinity, -Infinity, Infinity, Infinity,
               dragged.w ?? state.city.bu[dragged.number], dragged.h ?? state.city.hu[dragged.number]);
    }
    else {
      const picture = tilePicture(dragged.number);
      if (picture) mapContext.drawImage(picture, dragged.x, dragged.y);
    }
  }
  const pixel = 1 / scale;
  // The tank's start, and the live view's point.
  mapContext.lineWidth = 2 * pixel;
  mapContext.strokeStyle = '#ff0';
  mapContext.beginPath();
  mapContext.arc(0, 0, 8 * pixel, 0, Math.PI * 2);
  mapContext.stroke();
  mapContext.strokeStyle = '#0ff';
  mapContext.strokeRect(state.livePoint.x - 6 * pixel, state.livePoint.y - 6 * pixel, 12 * pixel, 12 * pixel);
  // The selection, where a drag of many would put it; the box a Shift-drag draws.
  mapContext.strokeStyle = '#4af';
  mapContext.lineWidth = 3 * pixel;
  const {dx, dy} = state.groupShift ?? {dx: 0, dy: 0};
  for (const entry of selectedEntries()) {
    const box = entryBox(entry);
    if (box) mapContext.strokeRect(box.x + dx, box.y + dy, box.w, box.h);
  }
  if (state.marquee) {
    const {x, y, w, h} = state.marquee;
    mapContext.setLineDash([6 * pixel, 4 * pixel]);
    mapContext.lineWidth = pixel;
    mapContext.strokeStyle = '#fff';
    mapContext.strokeRect(x, y, w, h);
    mapContext.setLineDash([]);
  }
  hook.mapFrames += 1;
}

// An entry's box on the map: where it is being dragged to, unless asked where it is.
export function entryBox({kind, number}, previewed = true) {
  const moved = previewed && state.preview?.kind === kind && state.preview.number === number;
  if (kind === state.kinds.building && number >= 1 && number <= state.city.anz) {
    const x = moved ? state.preview.x : state.city.xu[number];
    const y = moved ? state.preview.y : state.city.yu[number];
    const sized = moved && state.preview.w !== undefined;
    const w = sized ? state.preview.w : state.city.bu[number], h = sized ? state.preview.h : state.city.hu[number];
    return {x: Math.min(x, x + w), y: Math.min(y, y + h), w: Math.abs(w), h: Math.abs(h), cornerX: x, cornerY: y};
  }
  if (kind === state.kinds.tile && number >= 1 && number <= state.city.fnz) {
    const x = moved ? state.preview.x : state.city.xF[number];
    const y = moved ? state.preview.y : state.city.yF[number];
    return {x, y, w: state.grid, h: state.grid, cornerX: x, cornerY: y};
  }
  return null;
}

// For the tests: the map's pixels drawn now, from the overviews as changes have
// mended them, and drawn from overviews made afresh; a mended overview should look
// the same. The mended overviews stay.
export function mapMendedAndAfresh() {
  const pixels = () => mapContext.getImageData(0, 0, map.width, map.height).data;
  drawMapNow();
  const mended = pixels();
  const kept = [...overviews], keptCity = overviewCity;
  overviews.clear();
  drawMapNow();
  const afresh = pixels();
  overviews.clear();
  for (const [which, cache] of kept) overviews.set(which, cache);
  overviewCity = keptCity;
  drawMapNow();
  return {mended, afresh};
}

// A building (or floor tile) whose middle shows on the map and is its own, the
// nearest to the map's centre, with the floor grid: where a test or a demonstration
// grabs one.
export function pickEntry(kind) {
  const centre = worldAt(map.getBoundingClientRect().left + map.clientWidth / 2,
                         map.getBoundingClientRect().top + map.clientHeight / 2);
  const count = kind === state.kinds.building ? state.city.anz : state.city.fnz;
  let best = null;
  for (let n = 1; n <= count; ++n) {
    const box = entryBox({kind, number: n});
    if (!box || box.w < 8 / state.view.zoom || box.h < 8 / state.view.zoom) continue;
    const midX = box.x + box.w / 2, midY = box.y + box.h / 2;
    const hit = entryAt(midX, midY);
    if (!hit || hit.kind !== kind || hit.number !== n) continue;
    const distance = Math.hypot(midX - centre.x, midY - centre.y);
    if (!best || distance < best.distance) best = {number: n, x: box.cornerX, y: box.cornerY, w: box.w, h: box.h, distance};
  }
  const origin = gridOrigin();
  return best && {...best, grid: state.grid, originX: origin.x, originY: origin.y};
}

// The entry under a world point: the last drawn roof, else the last tile.
export function entryAt(x, y) {
  for (let n = state.city.anz; n >= 1; --n) {
    if (state.city.bu[n] === 0) continue;
    const box = entryBox({kind: state.kinds.building, number: n});
    if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) return {kind: state.kinds.building, number: n};
  }
  for (let n = state.city.fnz; n >= 1; --n) {
    if (x >= state.city.xF[n] && x < state.city.xF[n] + state.grid && y >= state.city.yF[n] && y < state.city.yF[n] + state.grid) return {kind: state.kinds.tile, number: n};
  }
  return null;
}

export function showOnMap(selection) {
  const box = entryBox(selection);
  if (!box) return;
  state.view.x = box.x + box.w / 2 - map.clientWidth / 2 / state.view.zoom;
  state.view.y = box.y + box.h / 2 - map.clientHeight / 2 / state.view.zoom;
  drawMap();
}

export function worldAt(clientX, clientY) {
  const rect = map.getBoundingClientRect();
  return {x: state.view.x + (clientX - rect.left) / state.view.zoom, y: state.view.y + (clientY - rect.top) / state.view.zoom};
}

export const snap = (value, origin, free) => (free ? Math.round(value) : origin + Math.round((value - origin) / state.grid) * state.grid);
// The floor grid runs through the first tile's corner.
export const gridOrigin = () => (state.city.fnz > 0 ? {x: state.city.xF[1], y: state.city.yF[1]} : {x: 0, y: 0});

export function zoomAbout(clientX, clientY, factor) {
  const before = worldAt(clientX, clientY);
  state.view.zoom = Math.min(16, Math.max(0.002, state.view.zoom * factor));
  const after = worldAt(clientX, clientY);
  state.view.x += before.x - after.x;
  state.view.y += before.y - after.y;
  drawMap();
}


new ResizeObserver(() => drawMap()).observe(map);
