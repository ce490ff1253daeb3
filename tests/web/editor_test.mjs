// The city editor (editor.html) in Debian's headless Chromium, driven by
// playwright-core with real pointer events and touches: saving byte for byte,
// adding a building with the pointer and setting its fields, checked by quarn-level
// and run by quarn-sim, whose frame the live view must equal; saving in place in a
// folder the browser can write to; undo; a planted problem; dragging; pinch and drag
// on a tablet.
//
// Usage: node editor_test.mjs --site DIR --game DIR --sim PATH [--only TEXT]
//   as site_test.mjs: the built site, the game folder it bundles, quarn-sim (with
//   quarn-level beside it).
// Prints one line per test; exits 1 when a test fails. A failing comparison keeps
// the page's and quarn-sim's pictures and files in the folder it names.

import {spawnSync, execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {chromium} from 'playwright-core';
import {expect, parseOptions, serveFolder, testRunner} from './harness.mjs';

const options = parseOptions(['site', 'game', 'sim'],
                             'node editor_test.mjs --site DIR --game DIR --sim PATH [--only TEXT]');
const site = resolve(options.site);
const gameFolder = resolve(options.game);
const sim = resolve(options.sim);
const levelTool = join(dirname(sim), 'quarn-level');
const work = mkdtempSync(join(tmpdir(), 'quarn-editor-test-'));
const kept = join(tmpdir(), 'quarn-editor-test-failures');
const originalLevel = readFileSync(join(gameFolder, 'levels', 'test.ini'));
// The readout's lines are drawn with another face by quarn-sim than in the page.
const kReadout = {width: 200, height: 100};

const {server, url: siteUrl} = await serveFolder(site);
const url = `${siteUrl}editor.html`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

// The editor on a fresh page, the bundled city open; console errors collected.
async function openEditor(contextOptions = {viewport: {width: 1280, height: 800}}) {
  const context = await browser.newContext({acceptDownloads: true, ...contextOptions});
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  const ready = await page.evaluate(() => window.editor.ready);
  expect(ready === true, `the editor did not open the bundled city: ${errors.join('; ')}`);
  await page.waitForFunction(() => window.editor.checks >= 1);
  return {page, context, errors};
}

const button = (page, name) => page.getByRole('button', {name, exact: true});
const field = (page, key) => page.getByRole('textbox', {name: key, exact: true});

// Saves and returns the bytes the page offers for download.
async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), button(page, 'Save').click()]);
  expect(download.suggestedFilename() === 'test.ini', `saved as ${download.suggestedFilename()}`);
  return readFileSync(await download.path());
}

// Sets a field as a person does: types the value and leaves the field; waits for
// the change to have been made and checked.
async function setField(page, key, value) {
  const before = await page.evaluate(() => window.editor.changes);
  await field(page, key).fill(value);
  await field(page, key).press('Tab');
  await page.waitForFunction((n) => window.editor.changes > n, before);
  await waitForCheck(page);
}

async function waitForCheck(page) {
  await page.waitForFunction(() => window.editor.lastCheckedChange === window.editor.changes);
}

// The client point of a world point on the map.
function clientPoint(page, x, y) {
  return page.evaluate(({x, y}) => {
    const rect = document.getElementById('map').getBoundingClientRect();
    const {view} = window.editor;
    return {x: rect.left + (x - view.x) * view.zoom, y: rect.top + (y - view.y) * view.zoom};
  }, {x, y});
}

// The map drawn from its mended overviews shows what overviews made afresh show, but
// for a few pixels at the edges of the mended places: fewer than a quarter of the
// smallest change's (a missed mend shows a whole roof or tile where it was, or not
// where it is). Both maps are kept when they differ.
async function expectMapMended(page, changePixels, what = 'after the change') {
  const differing = await page.evaluate(() => {
    const {mended, afresh} = window.editor.mapMendedAndAfresh();
    let count = 0;
    for (let i = 0; i < afresh.length; i += 4) {
      const most = Math.max(Math.abs(afresh[i] - mended[i]), Math.abs(afresh[i + 1] - mended[i + 1]),
                            Math.abs(afresh[i + 2] - mended[i + 2]));
      if (most > 48) count += 1;
    }
    return count;
  });
  if (differing <= changePixels / 4) return;
  const pictures = await page.evaluate(() => {
    const {mended, afresh} = window.editor.mapMendedAndAfresh();
    const map = document.getElementById('map');
    const png = (pixels) => {
      const canvas = document.createElement('canvas');
      canvas.width = map.width;
      canvas.height = map.height;
      canvas.getContext('2d').putImageData(new ImageData(pixels, map.width, map.height), 0, 0);
      return canvas.toDataURL('image/png').split(',')[1];
    };
    return {mended: png(mended), afresh: png(afresh)};
  });
  const keptIn = keepForMaintainer('mended map', {'mended.png': Buffer.from(pictures.mended, 'base64'),
                                                  'afresh.png': Buffer.from(pictures.afresh, 'base64')});
  throw new Error(`${what}, the map from mended overviews differs from one drawn afresh in ${differing} pixels ` +
                  `(the change covers ${Math.round(changePixels)}); both are kept in ${keptIn}`);
}

function keepForMaintainer(name, files) {
  const folder = join(kept, name.replace(/[^a-z0-9]+/gi, '-'));
  mkdirSync(folder, {recursive: true});
  for (const [file, data] of Object.entries(files)) writeFileSync(join(folder, file), data);
  return folder;
}

// A copy of the bundled game folder with a level of its own.
function folderWith(name, level) {
  const folder = join(work, name);
  cpSync(gameFolder, folder, {recursive: true});
  writeFileSync(join(folder, 'levels', 'test.ini'), level);
  return folder;
}

// Pixels of the live view that differ from a PNG's, outside the readout.
function compareLiveView(page, png) {
  return page.evaluate(async ({base64, readout}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.getElementById('live-view');
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    const examples = [];
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        if (x < readout.width && y < readout.height) continue;
        const i = (y * canvas.width + x) * 4;
        if (got[i] === want[i] && got[i + 1] === want[i + 1] && got[i + 2] === want[i + 2]) continue;
        if (++differing <= 3) examples.push(`(${x},${y}) page ${got.slice(i, i + 3).join(',')} sim ${want.slice(i, i + 3).join(',')}`);
      }
    }
    return {differing, examples, page: canvas.toDataURL('image/png')};
  }, {base64: png.toString('base64'), readout: kReadout});
}

const {results, test} = testRunner(options.only);

try {
  await test('the bundled city saved without a change is the same file, byte for byte', async () => {
    const {page, context, errors} = await openEditor();
    const saved = await save(page);
    expect(Buffer.compare(saved, originalLevel) === 0,
           `the saved file differs (${saved.length} bytes, the original ${originalLevel.length}); kept in ` +
           keepForMaintainer('unchanged save', {'saved.ini': saved}));
    expect(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('a building added with the pointer and its fields set is read, checked and drawn as the game does', async () => {
    const {page, context} = await openEditor();
    // A spot well off the city: the map is fitted to the city, so its top-left corner.
    await button(page, 'Add building').click();
    const box = await page.getByLabel('City map', {exact: true}).boundingBox();
    const changes = await page.evaluate(() => window.editor.changes);
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const added = await page.evaluate(() => window.editor.selection);
    expect(added.kind === 1, `the selection after adding is ${JSON.stringify(added)}`);
    await setField(page, 'tu', '1.5');
    await setField(page, 'du', '2');
    await setField(page, 'bou', '3');
    const xu = Number(await field(page, 'xu').inputValue());
    const yu = Number(await field(page, 'yu').inputValue());
    const saved = await save(page);
    const folder = folderWith('added', saved);

    const checked = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    expect(checked.status === 0 && checked.stdout.trim() === 'no problems',
           `quarn-level check (${checked.status}): ${checked.stdout}${checked.stderr}`);
    const level = readFileSync(join(folder, 'levels', 'test.ini'), 'latin1');
    const n = added.number;
    for (const [key, value] of [['tu', '1.5'], ['du', '2'], ['bou', '3'], ['xu', String(xu)], ['yu', String(yu)]])
      expect(new RegExp(`^${key}${n}=${value.replace('.', '\\.')}\\r?$`, 'm').test(level), `no line ${key}${n}=${value}`);

    // The live view's point is where the pointer added the building.
    const point = await page.evaluate(() => window.editor.livePoint);
    const frames = join(work, 'added-frames');
    const trace = execFileSync(sim, ['--data', folder, '--ticks', '2', '--offset', `${-point.x},${-point.y}`,
                                     '--trace', '-', '--frames', frames, '--every', '2'], {encoding: 'utf8'});
    const visible = JSON.parse(trace.trim().split('\n')[1]).visible;
    expect(visible.some(([x, y]) => x === xu && y === yu),
           `quarn-sim's visible list has no building at (${xu}, ${yu}): ${JSON.stringify(visible)}`);
    const png = readFileSync(join(frames, 'tick-000002.png'));
    const {differing, examples, page: pagePng} = await compareLiveView(page, png);
    if (differing !== 0) {
      const keptIn = keepForMaintainer('live view', {'sim.png': png, 'page.png': Buffer.from(pagePng.split(',')[1], 'base64'), 'test.ini': saved});
      throw new Error(`${differing} pixels of the live view differ from quarn-sim's frame: ${examples.join('; ')}; kept in ${keptIn}`);
    }
    await context.close();
  });

  await test('where the browser can write to the opened folder, Save rewrites its level file in place and nothing else', async () => {
    const {page, context, errors} = await openEditor();
    // The bundled folder in the page's own private file system, its level file spelled
    // as a city maker may have it, offered by the folder picker; every file written
    // from then on is noted.
    await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      for await (const name of root.keys()) await root.removeEntry(name, {recursive: true});
      for (const {path, data} of await window.editor.bundledFiles()) {
        const parts = path.replace(/^levels\/test\.ini$/, 'Levels/Test.ini').split('/');
        let folder = root;
        for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
        const writable = await (await folder.getFileHandle(parts.at(-1), {create: true})).createWritable();
        await writable.write(data);
        await writable.close();
      }
      window.written = [];
      const createWritable = FileSystemFileHandle.prototype.createWritable;
      FileSystemFileHandle.prototype.createWritable = function (...args) {
        window.written.push(this.name);
        return createWritable.apply(this, args);
      };
      window.showDirectoryPicker = async () => root;
    });
    const opened = await page.evaluate(() => window.editor.opened);
    await button(page, 'Open game folder…').click();
    await page.waitForFunction((n) => window.editor.opened > n, opened);
    await waitForCheck(page);
    await setField(page, 'GF', 'clRed');
    let downloaded = false;
    page.on('download', () => { downloaded = true; });
    await button(page, 'Save').click();
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Saved'));
    const after = await page.evaluate(async () => {
      const levels = await (await navigator.storage.getDirectory()).getDirectoryHandle('Levels');
      const names = [];
      for await (const name of levels.keys()) names.push(name);
      const file = await (await levels.getFileHandle('Test.ini')).getFile();
      return {names, written: window.written, bytes: [...new Uint8Array(await file.arrayBuffer())],
              status: document.getElementById('status').textContent};
    });
    const saved = Buffer.from(after.bytes);
    const expected = Buffer.from(originalLevel.toString('latin1').replace(/^GF=.*$/m, 'GF=clRed'), 'latin1');
    expect(Buffer.compare(saved, expected) === 0,
           `the level file in the folder is not the original with GF=clRed; kept in ${keepForMaintainer('save in place', {'saved.ini': saved})}`);
    expect(JSON.stringify(after.written) === '["Test.ini"]', `files written: ${JSON.stringify(after.written)}`);
    expect(JSON.stringify(after.names) === '["Test.ini"]', `the levels folder holds ${JSON.stringify(after.names)}`);
    expect(!downloaded, `the page also offered a download (${after.status})`);
    expect(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      for await (const name of root.keys()) await root.removeEntry(name, {recursive: true});
    });
    await context.close();
  });

  await test('undo after adding a building gives the original file again', async () => {
    const {page, context} = await openEditor();
    await button(page, 'Add building').click();
    const box = await page.getByLabel('City map', {exact: true}).boundingBox();
    let changes = await page.evaluate(() => window.editor.changes);
    await page.mouse.click(box.x + 40, box.y + 40);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    expect(Buffer.compare(await save(page), originalLevel) !== 0, 'adding a building changed nothing');
    changes = await page.evaluate(() => window.editor.changes);
    await button(page, 'Undo').click();
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const saved = await save(page);
    expect(Buffer.compare(saved, originalLevel) === 0,
           `the file after undo differs; kept in ${keepForMaintainer('undo', {'saved.ini': saved})}`);
    await context.close();
  });

  await test('a planted problem shows in the list, and clicking it selects its building', async () => {
    const level = originalLevel.toString('latin1').replace(/^du5=.*$/m, 'du5=clRed');
    const folder = folderWith('planted', Buffer.from(level, 'latin1'));
    const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    const {page, context} = await openEditor();
    const opened = await page.evaluate(() => window.editor.opened);
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction((n) => window.editor.opened > n && window.editor.problems.length > 0, opened);
    const shown = await page.locator('#problems button').allTextContents();
    const expected = native.stdout.trimEnd().split('\n').slice(0, -1);
    expect(JSON.stringify(shown) === JSON.stringify(expected),
           `the list shows ${JSON.stringify(shown)}, quarn-level ${JSON.stringify(expected)}`);
    await page.getByRole('button', {name: /du5: 'clRed'/}).click();
    const selection = await page.evaluate(() => window.editor.selection);
    expect(selection.kind === 1 && selection.number === 5, `clicking the problem selects ${JSON.stringify(selection)}`);
    expect(await field(page, 'du').inputValue() === 'clRed', 'the panel does not show building 5');
    await context.close();
  });

  await test('dragging a building moves its xu and yu with the pointer, snapped to the floor grid', async () => {
    const {page, context} = await openEditor();
    const start = await page.evaluate(() => window.editor.pickBuilding());
    const from = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    const zoom = await page.evaluate(() => window.editor.view.zoom);
    const changes = await page.evaluate(() => window.editor.changes);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    // 2.4 grid steps right and 1.3 down, in a few moves as a hand makes them.
    const dx = 2.4 * start.grid * zoom, dy = 1.3 * start.grid * zoom;
    await page.mouse.move(from.x + dx / 2, from.y + dy / 2, {steps: 3});
    await page.mouse.move(from.x + dx, from.y + dy, {steps: 3});
    await page.mouse.up();
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const xu = Number(await field(page, 'xu').inputValue()), yu = Number(await field(page, 'yu').inputValue());
    const snapped = (value, origin) => origin + Math.round((value - origin) / start.grid) * start.grid;
    const wantX = snapped(start.x + dx / zoom, start.originX), wantY = snapped(start.y + dy / zoom, start.originY);
    expect(xu === wantX && yu === wantY, `xu ${xu}, yu ${yu}; expected ${wantX}, ${wantY} (from ${start.x}, ${start.y})`);

    // The overview was mended where the building was and where it is.
    await expectMapMended(page, start.w * start.h * zoom * zoom);
    await context.close();
  });

  await test('after a run of edits, the map mended change by change shows what a map drawn afresh shows', async () => {
    const {page, context} = await openEditor();
    let seed = 30;  // one fixed run of edits, the same every time
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    const {grid} = await page.evaluate(() => window.editor.pickBuilding());
    const zoom = await page.evaluate(() => window.editor.view.zoom);
    const map = await page.getByLabel('City map', {exact: true}).boundingBox();
    const edited = async (edit) => {
      const changes = await page.evaluate(() => window.editor.changes);
      await edit();
      await page.waitForFunction((n) => window.editor.changes > n, changes);
    };
    const done = [];
    for (let step = 0; step < 16; ++step) {
      const building = await page.evaluate(() => window.editor.pickBuilding());
      const middle = await clientPoint(page, building.x + building.w / 2, building.y + building.h / 2);
      const choice = Math.floor(random() * 6);
      if (choice === 0) {
        const dx = (Math.floor(random() * 7) - 3) * grid * zoom, dy = (Math.floor(random() * 7) - 3) * grid * zoom;
        if (dx === 0 && dy === 0) continue;
        await edited(async () => {
          await page.mouse.move(middle.x, middle.y);
          await page.mouse.down();
          await page.mouse.move(middle.x + dx, middle.y + dy, {steps: 3});
          await page.mouse.up();
        });
        done.push(`building ${building.number} dragged`);
      } else if (choice === 1 || choice === 2) {
        await page.mouse.click(middle.x, middle.y);
        const name = choice === 1 ? 'Duplicate' : 'Delete';
        await edited(() => button(page, name).click());
        done.push(`building ${building.number}: ${name}`);
      } else if (choice === 3 || choice === 4) {
        const name = choice === 3 ? 'Undo' : 'Redo';
        if (await button(page, name).isDisabled()) continue;
        await edited(() => button(page, name).click());
        done.push(name);
      } else {
        await button(page, 'Add floor tile').click();
        await edited(() => page.mouse.click(map.x + random() * map.width, map.y + random() * map.height));
        done.push('a floor tile added');
      }
      await expectMapMended(page, grid * grid * zoom * zoom, `after ${done.join(', ')}`);
    }
    expect(done.length >= 8, `only ${done.length} edits were made: ${done.join(', ')}`);
    await context.close();
  });

  await test('dragging an edge or a corner resizes a building on the floor grid', async () => {
    const {page, context} = await openEditor();
    const start = await page.evaluate(() => window.editor.pickBuilding());
    const zoom = await page.evaluate(() => window.editor.view.zoom);
    const middle = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    await page.mouse.click(middle.x, middle.y);
    const snapped = (value, origin) => origin + Math.round((value - origin) / start.grid) * start.grid;
    const drag = async (fromX, fromY, dx, dy) => {
      const from = await clientPoint(page, fromX, fromY);
      const changes = await page.evaluate(() => window.editor.changes);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + dx * zoom, from.y + dy * zoom, {steps: 4});
      await page.mouse.up();
      await page.waitForFunction((n) => window.editor.changes > n, changes);
      return Object.fromEntries(await Promise.all(['xu', 'yu', 'bu', 'hu'].map(async (key) => [key, Number(await field(page, key).inputValue())])));
    };
    // The right edge, 2.3 grid steps out: only the width changes.
    const right = snapped(start.x + start.w + 2.3 * start.grid, start.originX);
    let got = await drag(start.x + start.w, start.y + start.h / 2, 2.3 * start.grid, 0);
    let want = {xu: start.x, yu: start.y, bu: right - start.x, hu: start.h};
    expect(JSON.stringify(got) === JSON.stringify(want), `after the right edge: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    // The top-left corner, 1.2 grid steps up and left: the far edges stay.
    const left = snapped(start.x - 1.2 * start.grid, start.originX), top = snapped(start.y - 1.2 * start.grid, start.originY);
    got = await drag(start.x, start.y, -1.2 * start.grid, -1.2 * start.grid);
    want = {xu: left, yu: top, bu: right - left, hu: start.y + start.h - top};
    expect(JSON.stringify(got) === JSON.stringify(want), `after the corner: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    await context.close();
  });

  await test('test drive plays the edited city in the page, and leaving it returns to the editor as it was', async () => {
    const {page, context, errors} = await openEditor();
    const start = await page.evaluate(() => window.editor.pickBuilding());
    const middle = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    await page.mouse.click(middle.x, middle.y);
    const before = await page.evaluate(() => ({selection: window.editor.selection, view: {...window.editor.view}}));
    await button(page, 'Test drive').click();
    await page.waitForFunction(() => {
      if (document.getElementById('drive').hidden) return false;
      const pixels = window.editor.readDriveFrame();
      return pixels !== null && pixels.some((value, i) => i % 4 !== 3 && value !== 0);
    });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('drive').hidden);
    const after = await page.evaluate(() => ({selection: window.editor.selection, view: {...window.editor.view}}));
    expect(JSON.stringify(after) === JSON.stringify(before), `the editor was ${JSON.stringify(before)}, is ${JSON.stringify(after)}`);
    expect(Number(await field(page, 'xu').inputValue()) === start.x, 'the panel lost the selected building');
    expect(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('on a tablet, pinching zooms the map and a finger drags a building', async () => {
    const {page, context} = await openEditor({viewport: {width: 1024, height: 768}, hasTouch: true, isMobile: true,
                                                deviceScaleFactor: 2, acceptDownloads: true});
    const cdp = await context.newCDPSession(page);
    const touchAndWait = async (type, touchPoints) => {
      await cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    };
    const box = await page.getByLabel('City map', {exact: true}).boundingBox();
    const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    const zoomBefore = await page.evaluate(() => window.editor.view.zoom);
    await touchAndWait('touchStart', [{x: cx - 30, y: cy, id: 1}]);
    await touchAndWait('touchStart', [{x: cx - 30, y: cy, id: 1}, {x: cx + 30, y: cy, id: 2}]);
    for (let step = 1; step <= 5; ++step)
      await touchAndWait('touchMove', [{x: cx - 30 - 20 * step, y: cy, id: 1}, {x: cx + 30 + 20 * step, y: cy, id: 2}]);
    await touchAndWait('touchEnd', []);
    const zoomAfter = await page.evaluate(() => window.editor.view.zoom);
    expect(zoomAfter > zoomBefore * 2, `the pinch zoomed from ${zoomBefore} to ${zoomAfter}`);

    const start = await page.evaluate(() => window.editor.pickBuilding());
    const from = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    const changes = await page.evaluate(() => window.editor.changes);
    const dx = 3 * start.grid * zoomAfter;
    await touchAndWait('touchStart', [{x: from.x, y: from.y, id: 3}]);
    for (let step = 1; step <= 4; ++step) await touchAndWait('touchMove', [{x: from.x + dx * step / 4, y: from.y, id: 3}]);
    await touchAndWait('touchEnd', []);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const xu = Number(await field(page, 'xu').inputValue());
    const want = start.originX + Math.round((start.x + 3 * start.grid - start.originX) / start.grid) * start.grid;
    expect(xu === want, `xu ${xu} after dragging ${start.x} three grid steps right; expected ${want}`);
    await context.close();
  });
} finally {
  await browser.close();
  server.kill();
  rmSync(work, {recursive: true, force: true});
}

const failed = results.filter((line) => line.startsWith('FAIL')).length;
console.log(`${results.length - failed} of ${results.length} editor tests passed`);
process.exit(failed ? 1 : 0);
