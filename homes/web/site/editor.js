'use strict';
// The city editor's page. The editor's module (app/editor_main.cpp) holds the city:
// it reads, checks, changes and draws it with the game's own code. The page loads a
// game folder into the module's memory file system, has the browser decode its
// pictures, draws the map from the city the module has read, turns pointer, wheel
// and touch into edits, and saves the level file the module writes.
(() => {
  const folderRoot = '/city';
  const levelPath = 'levels/test.ini';
  const element = (id) => document.getElementById(id);
  const kinds = {city: 0, building: 1, tile: 2};

  // What the tests read; also handy from the console.
  const editor = {
    ready: null,        // a promise of the bundled city's opening
    opened: 0,          // cities opened
    changes: 0,         // edits, undos and redos done
    liveViews: 0,       // live view frames drawn
    checks: 0,          // checker reports shown
    lastCheckedChange: -1,  // the count of changes when the last report was made
    problems: [],       // the last report's problems
    selection: {kind: kinds.city, number: 0},
    livePoint: {x: 0, y: 0},
    saved: null,        // the bytes of the last save
    mapFrames: 0,       // map frames drawn
    view: null,         // the map's view: {x, y, zoom}
    // The test drive's exact 640x480 frame as RGBA rows, whichever present draws it;
    // null before the drive's first frame.
    readDriveFrame: () => module?.quarnScreen?.read() ?? null,
  };
  window.editor = editor;

  let module = null;       // the editor's module once it has loaded
  let files = [];          // the opened folder's files: {path, data}
  let folderHandle = null; // the opened folder, where the browser can write to it
  let levelName = levelPath;  // the level file's path in the folder, as it is spelled there
  let city = null;         // the city's counts and columns
  let pictures = new Map(); // folder path (lower case) -> ImageBitmap, for the map and pickers
  let grid = 64;           // the floor grid
  let placing = null;      // 'building' or 'tile' while an add waits for its place
  let opening = false;     // while a folder's pictures are decoded for its city

  const call = (name, returns, types, values) => module.ccall(name, returns, types, values);

  // ---- the game folder in the module's memory file system

  // The folder's files in the memory file system (game_folder.js); its level file,
  // however it is spelled, as levels/test.ini, the name the editor writes.
  function writeFolder(folderFiles) {
    const named = folderFiles.map((file) => {
      if (file.path.toLowerCase() !== levelPath) return file;
      levelName = file.path;
      return {path: levelPath, data: file.data};
    });
    quarnGameFolder.writeFolder(module, folderRoot, named);
    module.FS.mkdirTree(`${folderRoot}/levels`);
  }

  // Every picture the game would load, decoded by the browser and handed to the
  // module; the roofs and floor tiles are kept for the map and the pickers.
  async function decodePictures(folderFiles) {
    pictures = new Map();
    await quarnGameFolder.decodePictures(module, folderFiles, {
      keep: ({path}, bitmap) => {
        const lower = path.toLowerCase();
        if (!/^gfx\/(hd|so|wuo|buo)\//.test(lower)) return false;
        pictures.set(lower, bitmap);
        return true;
      },
    });
  }

  async function openFolder(folderFiles, fresh = false) {
    endPlacing();
    setStatus('Reading the city…');
    files = folderFiles;
    levelName = levelPath;
    writeFolder(folderFiles);
    // The level is read while the browser decodes the pictures.
    const decoding = decodePictures(folderFiles);
    call('editor_open', null, ['string', 'number'], [folderRoot, fresh ? 1 : 0]);
    readCity();  // the old city's columns are gone with it
    opening = true;
    try {
      await decoding;
    } finally {
      opening = false;
    }
    const failure = call('editor_start_live_view', 'string', [], []);
    pickerChoices.clear();
    picturesByValue.clear();
    const floor = pictures.get(choices('tF')[0]?.path.toLowerCase());
    grid = floor ? floor.width : 64;
    select({kind: kinds.city, number: 0});
    overviews.clear();  // the new city, its pictures and its grid
    refresh();
    fitMap();
    editor.opened += 1;
    setStatus(failure ? `The game stops at start-up: ${failure}` : '');
  }

  async function bundledFiles() {
    const response = await fetch('game.tar.gz');
    if (!response.ok) throw new Error(`game.tar.gz: ${response.status}`);
    return quarnGameFolder.untar(await quarnGameFolder.gunzip(response.body));
  }

  // ---- the city as the module has read it

  function readCity() {
    const info = JSON.parse(call('editor_city', 'string', [], []));
    const ints = (at, count) => new Int32Array(module.HEAP32.buffer, at, count + 1);
    city = {
      GF: info.GF, anz: Math.max(info.anz, 0), fnz: Math.max(info.fnz, 0),
      xu: ints(info.xu, info.anz), yu: ints(info.yu, info.anz), bu: ints(info.bu, info.anz),
      hu: ints(info.hu, info.anz), du: ints(info.du, info.anz),
      xF: ints(info.xF, info.fnz), yF: ints(info.yF, info.fnz), tF: ints(info.tF, info.fnz),
    };
    city.anz = Math.max(info.anz, 0);
    city.fnz = Math.max(info.fnz, 0);
    element('undo').disabled = !info.canUndo;
    element('redo').disabled = !info.canRedo;
  }

  // After every change: the city read again, the map, the panel, the live view and
  // the checker's report.
  function refresh() {
    readCity();
    const {kind, number} = editor.selection;
    if (kind === kinds.building && number > city.anz) select({kind: kinds.city, number: 0});
    else if (kind === kinds.tile && number > city.fnz) select({kind: kinds.city, number: 0});
    else showFields();
    updateOverviews();
    drawMap();
    drawLiveView();
    scheduleCheck();
    whenIdle(() => overview('fine'));
  }

  function changed() {
    editor.changes += 1;
    refresh();
  }

  // ---- the checker's problems

  let checkTimer = 0;
  function scheduleCheck() {
    clearTimeout(checkTimer);
    checkTimer = setTimeout(check, 0);
  }

  function check() {
    if (opening) return;  // the report waits for the pictures; opening asks for it
    const problems = JSON.parse(call('editor_check', 'string', [], []));
    editor.problems = problems;
    element('problems').replaceChildren(...problems.map((problem) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = problem.text;
      button.addEventListener('click', () => {
        if (problem.kind >= 0) {
          select({kind: problem.kind, number: problem.number});
          showOnMap(editor.selection);
        }
      });
      item.append(button);
      return item;
    }));
    element('problem-count').textContent = problems.length === 0 ? 'no problems' :
      problems.length === 1 ? '1 problem' : `${problems.length} problems`;
    editor.lastCheckedChange = editor.changes;
    editor.checks += 1;
  }

  // ---- the panel of fields

  const pickerChoices = new Map();
  function choices(field) {
    if (!pickerChoices.has(field)) pickerChoices.set(field, JSON.parse(call('editor_picture_choices', 'string', ['string'], [field])));
    return pickerChoices.get(field);
  }

  const pictureUrls = new Map();
  function pictureUrl(path) {
    const lower = path.toLowerCase();
    if (!pictureUrls.has(lower)) {
      const file = files.find((candidate) => candidate.path.toLowerCase() === lower);
      pictureUrls.set(lower, file ? URL.createObjectURL(new Blob([file.data], {type: 'image/bmp'})) : '');
    }
    return pictureUrls.get(lower);
  }

  function select(selection) {
    editor.selection = selection;
    showFields();
    drawMap();
  }

  function showFields() {
    const {kind, number} = editor.selection;
    const fields = JSON.parse(call('editor_fields', 'string', ['number', 'number'], [kind, number]));
    element('fields-title').textContent = kind === kinds.building ? `Building ${number}` :
      kind === kinds.tile ? `Floor tile ${number}` : 'City';
    element('field-message').textContent = '';
    const rows = Object.entries(fields).map(([key, text]) => {
      const row = document.createElement('div');
      row.className = 'field';
      const label = document.createElement('label');
      label.htmlFor = `field-${key}`;
      label.textContent = key;
      const input = document.createElement('input');
      input.id = `field-${key}`;
      input.value = text ?? '';
      input.spellcheck = false;
      input.addEventListener('change', () => setField(key, input));
      row.append(label, input);
      const offered = choices(key);
      if (offered.length) {
        const picker = document.createElement('div');
        picker.className = 'pictures';
        picker.setAttribute('role', 'group');
        picker.setAttribute('aria-label', `Pictures for ${key}`);
        for (const choice of offered) {
          const button = document.createElement('button');
          button.type = 'button';
          button.setAttribute('aria-label', `${key} ${choice.path ? choice.value : 'none'}`);
          button.setAttribute('aria-pressed', String(String(choice.value) === input.value.trim()));
          button.title = choice.path || 'no ground floor';
          if (choice.path) {
            const image = document.createElement('img');
            image.alt = '';
            image.src = pictureUrl(choice.path);
            button.append(image);
          } else {
            button.textContent = '∅';
          }
          button.addEventListener('click', () => {
            input.value = String(choice.value);
            setField(key, input);
          });
          picker.append(button);
        }
        row.append(picker);
      }
      return row;
    });
    element('field-list').replaceChildren(...rows);
  }

  function setField(key, input) {
    const {kind, number} = editor.selection;
    const refusal = call('editor_set_field', 'string', ['number', 'number', 'string', 'string'],
                         [kind, number, key, input.value]);
    if (refusal) {
      input.setAttribute('aria-invalid', 'true');
      element('field-message').textContent = `${key}: ${refusal}`;
      return;
    }
    changed();
    element(`field-${key}`)?.focus();
  }

  element('fields').addEventListener('submit', (event) => event.preventDefault());

  // ---- the map

  const map = element('map');
  const mapContext = map.getContext('2d');
  // The whole city drawn once at a small scale, mended or made again after a change:
  // 'coarse' at the scale of the map fitted to the city, made at once, and 'fine' at up
  // to 4096 pixels for closer views, made when the page is idle or a view needs it.
  const overviews = new Map();  // which -> {canvas, scale, x, y, bounds}
  let overviewCity = null;      // a copy of the columns the overviews show
  const view = {x: 0, y: 0, zoom: 0.25};  // the world point at the map's top-left corner
  editor.view = view;
  let preview = null;  // an entry being dragged: {kind, number, x, y}

  const colourOf = (packed) => `rgb(${packed & 255},${(packed >> 8) & 255},${(packed >> 16) & 255})`;

  function resizeMap() {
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
    for (let n = 1; n <= city.fnz; ++n) take(city.xF[n], city.yF[n], grid, grid);
    for (let n = 1; n <= city.anz; ++n) if (city.bu[n] !== 0) take(city.xu[n], city.yu[n], city.bu[n], city.hu[n]);
    return {left, top, right, bottom};
  }

  function fitMap() {
    const ratio = resizeMap();
    const bounds = cityBounds();
    const width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    view.zoom = Math.min(map.width / width, map.height / height) * 0.95 / ratio;
    view.x = bounds.left - (map.width / ratio / view.zoom - width) / 2;
    view.y = bounds.top - (map.height / ratio / view.zoom - height) / 2;
    drawMap();
  }

  // The picture of each value of a field, looked up once per city opened.
  const picturesByValue = new Map();
  function pictureOf(field, value) {
    if (!picturesByValue.has(field)) {
      picturesByValue.set(field, new Map(choices(field).map((choice) => [choice.value, pictures.get(choice.path.toLowerCase())])));
    }
    return picturesByValue.get(field).get(value);
  }
  const tilePicture = (n) => pictureOf('tF', city.tF[n]);
  const roofPicture = (n) => pictureOf('du', city.du[n]);

  // Draws the floor tiles and roofs whose boxes meet the world rectangle, on a
  // context whose transform maps world to its pixels.
  function drawCity(context, left, top, right, bottom, skip) {
    drawTiles(context, left, top, right, bottom, skip);
    drawRoofs(context, left, top, right, bottom, skip);
  }

  function drawTiles(context, left, top, right, bottom, skip) {
    for (let n = 1; n <= city.fnz; ++n) {
      const x = city.xF[n], y = city.yF[n];
      if (x > right || y > bottom || x + grid < left || y + grid < top) continue;
      if (skip && skip.kind === kinds.tile && skip.number === n) continue;
      const picture = tilePicture(n);
      if (picture) context.drawImage(picture, x, y);
      else {
        context.fillStyle = '#777';
        context.fillRect(x, y, grid, grid);
      }
    }
  }

  function drawRoofs(context, left, top, right, bottom, skip) {
    for (let n = 1; n <= city.anz; ++n) {
      if (city.bu[n] === 0) continue;
      if (skip && skip.kind === kinds.building && skip.number === n) continue;
      drawRoof(context, n, city.xu[n], city.yu[n], left, top, right, bottom);
    }
  }

  function drawRoof(context, n, x, y, left = -Infinity, top = -Infinity, right = Infinity, bottom = Infinity,
                    w = city.bu[n], h = city.hu[n]) {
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

  function overview(which) {
    if (!overviews.has(which)) {
      if (overviews.size === 0) overviewCity = copyOfColumns();
      overviews.set(which, drawOverview(which === 'coarse'));
    }
    return overviews.get(which);
  }

  const kMapColumns = ['xu', 'yu', 'bu', 'hu', 'du', 'xF', 'yF', 'tF'];
  function copyOfColumns() {
    const copy = {anz: city.anz, fnz: city.fnz};
    for (const column of kMapColumns) copy[column] = city[column].slice();
    return copy;
  }

  // A change mends the overviews where it moved, added, removed or repainted a few
  // buildings or tiles: on the full city, drawing them again took half a second. A
  // change to many (a removal renumbers all that follow) or to the city's bounds
  // draws them again.
  function updateOverviews() {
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
    overviewCity = copyOfColumns();
  }

  // The boxes of the entries that differ between the copy and the city, where they
  // were and where they are; null when there are too many to mend.
  function changedBoxes(before) {
    const kMostBoxes = 64;
    const boxes = [];
    const roofBox = (columns, n) => columns.bu[n] === 0 ? null : {
      x: Math.min(columns.xu[n], columns.xu[n] + columns.bu[n]), y: Math.min(columns.yu[n], columns.yu[n] + columns.hu[n]),
      w: Math.abs(columns.bu[n]), h: Math.abs(columns.hu[n])};
    const tileBox = (columns, n) => ({x: columns.xF[n], y: columns.yF[n], w: grid, h: grid});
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
  // a close view.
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

  const whenIdle = (work) => (window.requestIdleCallback ? requestIdleCallback(work, {timeout: 2000}) : setTimeout(work, 200));

  // The whole city at a scale that fits 4096 pixels, or the map's device pixels when
  // coarse: the floor tiles as pixels, then the roofs. The scale puts the floor grid on
  // whole pixels.
  function drawOverview(coarse) {
    currentCity();  // made when idle, too
    const bounds = cityBounds();
    const width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    let scale = Math.min(1, 4096 / Math.max(width, height));
    if (coarse) {
      resizeMap();
      const fitted = Math.min(map.width / width, map.height / height);
      if (grid * fitted >= 1) scale = Math.min(scale, Math.ceil(grid * fitted) / grid);
    }
    if (grid * scale >= 1) scale = Math.floor(grid * scale) / grid;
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
      const w = Math.max(1, Math.round((picture ? picture.width : grid) * scale));
      const h = Math.max(1, Math.round((picture ? picture.height : grid) * scale));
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
      for (let n = 1; n <= city.fnz; ++n) {
        const y0 = Math.round((city.yF[n] - top) * scale) - bandTop;
        if (y0 >= rows) continue;
        const picture = scaledPicture(city.tF[n]);
        if (y0 + picture.height <= 0) continue;
        const x0 = Math.round((city.xF[n] - left) * scale);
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
  // 100,000 of a full city in view.
  function drawPlaceWithout(context, entry, pixel) {
    const was = entryBox(entry, false);
    const x = was.x - 2 * pixel, y = was.y - 2 * pixel, w = was.w + 4 * pixel, h = was.h + 4 * pixel;
    context.save();
    context.beginPath();
    context.rect(x, y, w, h);
    context.clip();
    context.fillStyle = colourOf(city.GF);
    context.fillRect(x, y, w, h);
    context.imageSmoothingEnabled = false;
    drawCity(context, x, y, x + w, y + h, entry);
    context.restore();
  }

  let drawPending = false;
  function drawMap() {
    if (drawPending || !city) return;
    drawPending = true;
    requestAnimationFrame(drawMapNow);
  }

  // The columns are views of the module's memory, made again when it has grown.
  function currentCity() {
    if (city.xu.buffer !== module.HEAP32.buffer) readCity();
    return city;
  }

  function drawMapNow() {
    drawPending = false;
    currentCity();
    const ratio = resizeMap();
    const scale = view.zoom * ratio;
    mapContext.setTransform(1, 0, 0, 1, 0, 0);
    mapContext.fillStyle = colourOf(city.GF);
    mapContext.fillRect(0, 0, map.width, map.height);
    mapContext.setTransform(scale, 0, 0, scale, -view.x * scale, -view.y * scale);
    const left = view.x, top = view.y, right = view.x + map.width / scale, bottom = view.y + map.height / scale;
    const dragged = preview ? preview : null;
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
      if (dragged.kind === kinds.building) {
        drawRoof(mapContext, dragged.number, dragged.x, dragged.y, -Infinity, -Infinity, Infinity, Infinity,
                 dragged.w ?? city.bu[dragged.number], dragged.h ?? city.hu[dragged.number]);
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
    mapContext.strokeRect(editor.livePoint.x - 6 * pixel, editor.livePoint.y - 6 * pixel, 12 * pixel, 12 * pixel);
    const box = selectionBox();
    if (box) {
      mapContext.strokeStyle = '#4af';
      mapContext.lineWidth = 3 * pixel;
      mapContext.strokeRect(box.x, box.y, box.w, box.h);
    }
    editor.mapFrames += 1;
  }

  // An entry's box on the map: where it is being dragged to, unless asked where it is.
  function entryBox({kind, number}, previewed = true) {
    const moved = previewed && preview?.kind === kind && preview.number === number;
    if (kind === kinds.building && number >= 1 && number <= city.anz) {
      const x = moved ? preview.x : city.xu[number];
      const y = moved ? preview.y : city.yu[number];
      const sized = moved && preview.w !== undefined;
      const w = sized ? preview.w : city.bu[number], h = sized ? preview.h : city.hu[number];
      return {x: Math.min(x, x + w), y: Math.min(y, y + h), w: Math.abs(w), h: Math.abs(h), cornerX: x, cornerY: y};
    }
    if (kind === kinds.tile && number >= 1 && number <= city.fnz) {
      const x = moved ? preview.x : city.xF[number];
      const y = moved ? preview.y : city.yF[number];
      return {x, y, w: grid, h: grid, cornerX: x, cornerY: y};
    }
    return null;
  }
  const selectionBox = () => entryBox(editor.selection);

  // For the tests: the map's pixels drawn now, from the overviews as changes have
  // mended them, and drawn from overviews made afresh; a mended overview should look
  // the same. The mended overviews stay.
  editor.mapMendedAndAfresh = () => {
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
  };

  // A building whose middle shows on the map and is its own, the nearest to the
  // map's centre, with the floor grid: where a test or a demonstration grabs one.
  editor.pickBuilding = () => {
    currentCity();
    const centre = worldAt(map.getBoundingClientRect().left + map.clientWidth / 2,
                           map.getBoundingClientRect().top + map.clientHeight / 2);
    let best = null;
    for (let n = 1; n <= city.anz; ++n) {
      const box = entryBox({kind: kinds.building, number: n});
      if (!box || box.w < 8 / view.zoom || box.h < 8 / view.zoom) continue;
      const midX = box.x + box.w / 2, midY = box.y + box.h / 2;
      const hit = entryAt(midX, midY);
      if (!hit || hit.kind !== kinds.building || hit.number !== n) continue;
      const distance = Math.hypot(midX - centre.x, midY - centre.y);
      if (!best || distance < best.distance) best = {number: n, x: box.cornerX, y: box.cornerY, w: box.w, h: box.h, distance};
    }
    const origin = gridOrigin();
    return best && {...best, grid, originX: origin.x, originY: origin.y};
  };

  // The entry under a world point: the last drawn roof, else the last tile.
  function entryAt(x, y) {
    for (let n = city.anz; n >= 1; --n) {
      if (city.bu[n] === 0) continue;
      const box = entryBox({kind: kinds.building, number: n});
      if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) return {kind: kinds.building, number: n};
    }
    for (let n = city.fnz; n >= 1; --n) {
      if (x >= city.xF[n] && x < city.xF[n] + grid && y >= city.yF[n] && y < city.yF[n] + grid) return {kind: kinds.tile, number: n};
    }
    return null;
  }

  function showOnMap(selection) {
    const box = entryBox(selection);
    if (!box) return;
    view.x = box.x + box.w / 2 - map.clientWidth / 2 / view.zoom;
    view.y = box.y + box.h / 2 - map.clientHeight / 2 / view.zoom;
    drawMap();
  }

  function worldAt(clientX, clientY) {
    const rect = map.getBoundingClientRect();
    return {x: view.x + (clientX - rect.left) / view.zoom, y: view.y + (clientY - rect.top) / view.zoom};
  }

  const snap = (value, origin, free) => (free ? Math.round(value) : origin + Math.round((value - origin) / grid) * grid);
  // The floor grid runs through the first tile's corner.
  const gridOrigin = () => (city.fnz > 0 ? {x: city.xF[1], y: city.yF[1]} : {x: 0, y: 0});

  function zoomAbout(clientX, clientY, factor) {
    const before = worldAt(clientX, clientY);
    view.zoom = Math.min(16, Math.max(0.002, view.zoom * factor));
    const after = worldAt(clientX, clientY);
    view.x += before.x - after.x;
    view.y += before.y - after.y;
    drawMap();
  }

  map.addEventListener('wheel', (event) => {
    event.preventDefault();
    zoomAbout(event.clientX, event.clientY, Math.exp(-event.deltaY * 0.0015));
  }, {passive: false});

  // Pointers: one drags what it pressed on (or pans where it pressed on nothing);
  // two pinch and pan.
  const pointers = new Map();  // pointer id -> {x, y} in client pixels
  let gesture = null;

  map.addEventListener('pointerdown', (event) => {
    map.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
    if (pointers.size === 2) {
      preview = null;
      gesture = {type: 'pinch', ...pinchState()};
      return;
    }
    if (pointers.size > 2) return;
    currentCity();
    const point = worldAt(event.clientX, event.clientY);
    editor.livePoint = {x: Math.round(point.x), y: Math.round(point.y)};
    if (placing) {
      place(point, event.shiftKey);
      gesture = null;
      drawLiveView();
      return;
    }
    const edges = edgesAt(point.x, point.y);
    if (edges) {
      gesture = {type: 'resize', entry: editor.selection, edges, box: entryBox(editor.selection), moved: false};
      drawLiveView();
      return;
    }
    const hit = entryAt(point.x, point.y);
    if (hit) {
      select(hit);
      const box = entryBox(hit);
      gesture = {type: 'drag', entry: hit, grabX: point.x - box.cornerX, grabY: point.y - box.cornerY, moved: false};
    } else {
      select({kind: kinds.city, number: 0});
      gesture = {type: 'pan', x: event.clientX, y: event.clientY, viewX: view.x, viewY: view.y};
    }
    drawLiveView();
  });

  // The edges of the selected building under a world point, within a few pixels of
  // them: {left, right, top, bottom}, or null. Footprints drawn from a far corner
  // (negative extents) are only moved.
  function edgesAt(x, y) {
    const {kind, number} = editor.selection;
    if (kind !== kinds.building || city.bu[number] <= 0 || city.hu[number] <= 0) return null;
    const box = entryBox(editor.selection);
    const near = 6 / view.zoom;
    if (x < box.x - near || x > box.x + box.w + near || y < box.y - near || y > box.y + box.h + near) return null;
    const edges = {left: Math.abs(x - box.x) <= near, right: Math.abs(x - box.x - box.w) <= near,
                   top: Math.abs(y - box.y) <= near, bottom: Math.abs(y - box.y - box.h) <= near};
    if (edges.left && edges.right) edges.left = false;
    if (edges.top && edges.bottom) edges.top = false;
    return edges.left || edges.right || edges.top || edges.bottom ? edges : null;
  }

  const cursors = {left: 'ew-resize', right: 'ew-resize', top: 'ns-resize', bottom: 'ns-resize'};
  function resizeCursor(edges) {
    if (!edges) return '';
    if ((edges.left && edges.top) || (edges.right && edges.bottom)) return 'nwse-resize';
    if ((edges.right && edges.top) || (edges.left && edges.bottom)) return 'nesw-resize';
    return cursors[Object.keys(edges).find((edge) => edges[edge])];
  }

  function pinchState() {
    const [a, b] = [...pointers.values()];
    return {distance: Math.hypot(a.x - b.x, a.y - b.y), midX: (a.x + b.x) / 2, midY: (a.y + b.y) / 2};
  }

  map.addEventListener('pointermove', (event) => {
    if (!pointers.has(event.pointerId)) {
      if (city && event.pointerType === 'mouse') {
        const point = worldAt(event.clientX, event.clientY);
        map.style.cursor = resizeCursor(edgesAt(point.x, point.y)) || 'crosshair';
      }
      return;
    }
    pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
    if (!gesture) return;
    if (gesture.type === 'pinch' && pointers.size === 2) {
      const now = pinchState();
      const rect = map.getBoundingClientRect();
      const anchor = worldAt(gesture.midX, gesture.midY);
      view.zoom = Math.min(16, Math.max(0.002, view.zoom * now.distance / Math.max(gesture.distance, 1)));
      view.x = anchor.x - (now.midX - rect.left) / view.zoom;
      view.y = anchor.y - (now.midY - rect.top) / view.zoom;
      Object.assign(gesture, now);
      drawMap();
    } else if (gesture.type === 'pan') {
      view.x = gesture.viewX - (event.clientX - gesture.x) / view.zoom;
      view.y = gesture.viewY - (event.clientY - gesture.y) / view.zoom;
      drawMap();
    } else if (gesture.type === 'resize') {
      const point = worldAt(event.clientX, event.clientY);
      const origin = gridOrigin();
      const {box, edges} = gesture;
      let left = box.x, top = box.y, right = box.x + box.w, bottom = box.y + box.h;
      if (edges.left) left = Math.min(snap(point.x, origin.x, event.shiftKey), right - 1);
      if (edges.right) right = Math.max(snap(point.x, origin.x, event.shiftKey), left + 1);
      if (edges.top) top = Math.min(snap(point.y, origin.y, event.shiftKey), bottom - 1);
      if (edges.bottom) bottom = Math.max(snap(point.y, origin.y, event.shiftKey), top + 1);
      preview = {...gesture.entry, x: left, y: top, w: right - left, h: bottom - top};
      gesture.moved = true;
      drawMap();
    } else if (gesture.type === 'drag') {
      const point = worldAt(event.clientX, event.clientY);
      const origin = gridOrigin();
      const x = snap(point.x - gesture.grabX, origin.x, event.shiftKey);
      const y = snap(point.y - gesture.grabY, origin.y, event.shiftKey);
      preview = {...gesture.entry, x, y};
      gesture.moved = true;
      drawMap();
    }
  });

  function endPointer(event) {
    if (!pointers.delete(event.pointerId)) return;
    if (gesture?.type === 'drag' && gesture.moved && preview) {
      const {kind, number, x, y} = preview;
      preview = null;
      const box = entryBox(gesture.entry);
      if (x !== box.cornerX || y !== box.cornerY) {
        module._editor_move(kind, number, x, y);
        changed();
      } else {
        drawMap();
      }
    }
    if (gesture?.type === 'resize' && gesture.moved && preview) {
      const {number, x, y, w, h} = preview;
      preview = null;
      const {box} = gesture;
      if (x !== box.x || y !== box.y || w !== box.w || h !== box.h) {
        module._editor_resize(number, x, y, w, h);
        changed();
      } else {
        drawMap();
      }
    }
    if (gesture?.type === 'pinch' && pointers.size === 1) {
      const [rest] = pointers.values();
      gesture = {type: 'pan', x: rest.x, y: rest.y, viewX: view.x, viewY: view.y};
      return;
    }
    if (pointers.size === 0) gesture = null;
  }
  map.addEventListener('pointerup', endPointer);
  map.addEventListener('pointercancel', (event) => {
    preview = null;
    endPointer(event);
    drawMap();
  });

  new ResizeObserver(() => drawMap()).observe(map);

  // ---- edits

  function endPlacing() {
    placing = null;
    element('add-building').setAttribute('aria-pressed', 'false');
    element('add-tile').setAttribute('aria-pressed', 'false');
  }

  function startPlacing(what) {
    const again = placing === what;
    endPlacing();
    if (again) return setStatus('');
    placing = what;
    element(what === 'building' ? 'add-building' : 'add-tile').setAttribute('aria-pressed', 'true');
    setStatus(`Click on the map where the ${what === 'building' ? 'building' : 'floor tile'} goes (Shift: off the grid)`);
  }

  function place(point, free) {
    const what = placing;
    endPlacing();
    setStatus('');
    const origin = gridOrigin();
    const x = snap(point.x - (free ? 0 : grid / 2), origin.x, free);
    const y = snap(point.y - (free ? 0 : grid / 2), origin.y, free);
    const kind = what === 'building' ? kinds.building : kinds.tile;
    const number = module._editor_add(kind, x, y, 2 * grid, 2 * grid);
    if (!number) return setStatus(`The city holds no more ${what === 'building' ? 'buildings' : 'floor tiles'}.`);
    editor.selection = {kind, number};
    changed();
  }

  element('add-building').addEventListener('click', () => startPlacing('building'));
  element('add-tile').addEventListener('click', () => startPlacing('tile'));
  element('duplicate').addEventListener('click', () => {
    const {kind, number} = editor.selection;
    if (kind === kinds.city) return;
    const added = module._editor_duplicate(kind, number, grid, grid);
    if (!added) return setStatus('The city holds no more of these.');
    editor.selection = {kind, number: added};
    changed();
  });
  element('delete').addEventListener('click', () => {
    const {kind, number} = editor.selection;
    if (kind === kinds.city) return;
    module._editor_delete(kind, number);
    editor.selection = {kind: kinds.city, number: 0};
    changed();
  });
  element('undo').addEventListener('click', () => {
    if (module._editor_undo()) changed();
  });
  element('redo').addEventListener('click', () => {
    if (module._editor_redo()) changed();
  });
  document.addEventListener('keydown', (event) => {
    if (!element('drive').hidden || event.target.closest?.('input')) return;
    const key = event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && key === 'z') element(event.shiftKey ? 'redo' : 'undo').click();
    else if ((event.ctrlKey || event.metaKey) && key === 'y') element('redo').click();
    else if (event.key === 'Delete') element('delete').click();
    else if (event.key === 'Escape') endPlacing();
    else return;
    event.preventDefault();
  });

  // ---- the live view

  const liveContext = element('live-view').getContext('2d', {alpha: false});
  function drawLiveView() {
    const at = module._editor_live_view(editor.livePoint.x, editor.livePoint.y);
    const bytes = new Uint8ClampedArray(module.HEAPU8.buffer, at, 640 * 480 * 4).slice();
    liveContext.putImageData(new ImageData(bytes, 640, 480), 0, 0);
    element('live-view-error').textContent = call('editor_live_view_error', 'string', [], []);
    editor.liveViews += 1;
  }

  // ---- saving

  function levelBytes() {
    const sizeAt = module._malloc(4);
    try {
      const at = call('editor_level_bytes', 'number', ['number'], [sizeAt]);
      const size = module.HEAP32[sizeAt >> 2];
      return module.HEAPU8.slice(at, at + size);
    } finally {
      module._free(sizeAt);
    }
  }

  async function save() {
    const bytes = levelBytes();
    editor.saved = bytes;
    if (folderHandle) {
      let folder = folderHandle;
      const parts = levelName.split('/');
      for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
      const file = await folder.getFileHandle(parts.at(-1), {create: true});
      const writable = await file.createWritable();
      await writable.write(bytes);
      await writable.close();
      setStatus(`Saved ${levelName} in the game folder.`);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'test.ini';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    setStatus('Saved as test.ini: put it into the game folder\'s levels folder.');
  }
  element('save').addEventListener('click', () => save().catch((error) => showReport(`The city cannot be saved: ${error.message}`)));

  // ---- opening

  function setStatus(text) {
    element('status').textContent = text;
  }

  function showReport(text) {
    element('report-text').textContent = text;
    element('report').hidden = false;
    element('report-ok').focus();
  }
  element('report-ok').addEventListener('click', () => {
    element('report').hidden = true;
    if (module) module._quarn_report_closed();
  });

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
    setStatus('');
    showReport(`${what}: ${error.message || error}`);
  };

  element('open-folder').addEventListener('click', () => {
    if (!window.showDirectoryPicker) {
      element('folder').click();
      return;
    }
    window.showDirectoryPicker({mode: 'readwrite'}).then(async (handle) => {
      const found = await readDirectory(handle);
      await openFolder(found);
      folderHandle = handle;
    }).catch((error) => {
      if (error.name !== 'AbortError') failed('The game folder cannot be read')(error);
    });
  });

  element('folder').addEventListener('change', (event) => {
    const input = event.target;
    if (input.files.length === 0) return;
    Promise.all([...input.files].map(async (file) => ({
      path: file.webkitRelativePath.split('/').slice(1).join('/'),
      data: new Uint8Array(await file.arrayBuffer()),
    }))).then((found) => {
      folderHandle = null;
      return openFolder(found.filter((file) => file.path));
    }).catch(failed('The game folder cannot be read')).finally(() => { input.value = ''; });
  });

  element('bundled-city').addEventListener('click', () => {
    folderHandle = null;
    bundledFiles().then((found) => openFolder(found)).catch(failed('The bundled city cannot be loaded'));
  });

  // A new city keeps the open folder's pictures (the bundled ones at first).
  element('new-city').addEventListener('click', () => {
    openFolder(files, true).catch(failed('A new city cannot be made'));
  });

  // ---- test drive: the game itself on the edited city; leaving returns here

  element('test-drive').addEventListener('click', () => {
    endPlacing();
    element('drive').hidden = false;
    module._editor_test_drive();
    element('screen').focus();
  });
  function endDrive() {
    if (element('drive').hidden) return;
    module._editor_end_test_drive();
    element('drive').hidden = true;
    drawLiveView();
    drawMap();
  }
  element('end-drive').addEventListener('click', endDrive);
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !element('drive').hidden) endDrive();
  });

  editor.ready = createQuarnEditor({onReport: showReport}).then(async (loaded) => {
    module = loaded;
    await openFolder(await bundledFiles());
    return true;
  }).catch((error) => {
    failed('The editor cannot be loaded')(error);
    console.error(error);
    return false;
  });
})();
