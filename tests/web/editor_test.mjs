// The city editor (editor.html) in Debian's headless Chromium, driven by
// playwright-core with real pointer events and touches: saving byte for byte,
// adding a building with the pointer and setting its fields, checked by quarn-level
// and run by quarn-sim, whose frame the live view must equal; saving in place in a
// folder the browser can write to; undo; a planted problem; levels with 100,000 and a
// million problems, generated here; dragging the selection; panning and zooming,
// which change nothing; pinch and drag on a tablet; fields in plain words; box
// selection, moving many, and copy and paste into another city; the panel's drawer
// and the test drive's touch controls on a phone.
//
// Usage: node [--test-name-pattern=TEXT] editor_test.mjs --site DIR --game DIR --sim PATH
//   as site_test.mjs: the built site, the game folder it bundles, quarn-sim (with
//   quarn-level beside it); Node's --test-name-pattern runs only the tests whose names
//   match it.
// Node's test runner reports each test; the exit status is 1 when one fails. A failing
// comparison keeps the page's and quarn-sim's pictures and files in the folder it names.

import {spawnSync, execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {chromium} from 'playwright-core';
import {writeTilesOutOfRange, writeUnreadKeys} from './harness/big_levels.mjs';
import {compareFrame, keepFailure} from './harness/frames.mjs';
import {readOptions} from './harness/options.mjs';
import {serveFolder, stopProcess} from './harness/processes.mjs';

const options = readOptions({
  options: {site: {type: 'string'}, game: {type: 'string'}, sim: {type: 'string'}},
  required: ['site', 'game', 'sim'],
  usage: 'node [--test-name-pattern=TEXT] editor_test.mjs --site DIR --game DIR --sim PATH',
});
const site = resolve(options.site);
const gameFolder = resolve(options.game);
const sim = resolve(options.sim);
const levelTool = join(dirname(sim), 'quarn-level');
const work = mkdtempSync(join(tmpdir(), 'quarn-editor-test-'));
const originalLevel = readFileSync(join(gameFolder, 'levels', 'test.ini'));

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
  assert.ok(ready === true, `the editor did not open the bundled city: ${errors.join('; ')}`);
  await page.waitForFunction(() => window.editor.checks >= 1);
  return {page, context, errors};
}

const button = (page, name) => page.getByRole('button', {name, exact: true});
// A field by its key: its accessible name is its plain name with the key in brackets.
const field = (page, key) => page.getByRole('textbox', {name: new RegExp(`^[^()]+ \\(${key}\\)$`)});

// Saves and returns the bytes the page offers for download.
async function save(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), button(page, 'Save').click()]);
  assert.ok(download.suggestedFilename() === 'test.ini', `saved as ${download.suggestedFilename()}`);
  return readFileSync(await download.path());
}

// Sets a field as a person does: types the value and leaves the field; waits for
// the change to have been made and checked (options: the waits', as Playwright's).
async function setField(page, key, value, options = {}) {
  const before = await page.evaluate(() => window.editor.changes);
  await field(page, key).fill(value);
  await field(page, key).press('Tab');
  await page.waitForFunction((n) => window.editor.changes > n, before, options);
  await waitForCheck(page, options);
}

// Adds a building where a click in the middle of the map puts it; returns the
// selection the addition leaves.
async function addBuildingAtTheMiddle(page) {
  await button(page, 'Add building').click();
  const box = await page.getByLabel('City map', {exact: true}).boundingBox();
  const changes = await page.evaluate(() => window.editor.changes);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction((n) => window.editor.changes > n, changes);
  return page.evaluate(() => window.editor.selection);
}

async function waitForCheck(page, options = {}) {
  await page.waitForFunction(() => window.editor.lastCheckedChange === window.editor.changes, null, options);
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
  const keptIn = keepFailure('mended map', {'mended.png': Buffer.from(pictures.mended, 'base64'),
                                                  'afresh.png': Buffer.from(pictures.afresh, 'base64')});
  throw new Error(`${what}, the map from mended overviews differs from one drawn afresh in ${differing} pixels ` +
                  `(the change covers ${Math.round(changePixels)}); both are kept in ${keptIn}`);
}

// A copy of the bundled game folder with a level of its own.
function folderWith(name, level) {
  const folder = join(work, name);
  cpSync(gameFolder, folder, {recursive: true});
  writeFileSync(join(folder, 'levels', 'test.ini'), level);
  return folder;
}

// The bundled folder in the page's own private file system, offered by the folder
// picker as a folder the browser can write to: its level file under the name given
// (as a city maker may spell it), or none when null. Without files, only emptied;
// without pictures, only the level is there.
async function putInPrivateFolder(page, levelName, {files = true, pictures = true} = {}) {
  await page.evaluate(async ({levelName, files, pictures}) => {
    const root = await navigator.storage.getDirectory();
    for await (const name of root.keys()) await root.removeEntry(name, {recursive: true});
    if (!files) return;
    for (const {path, data} of await window.editor.bundledFiles()) {
      const named = path === 'levels/test.ini' ? levelName : path;
      if (named === null || (!pictures && named !== levelName)) continue;
      const parts = named.split('/');
      let folder = root;
      for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
      const writable = await (await folder.getFileHandle(parts.at(-1), {create: true})).createWritable();
      await writable.write(data);
      await writable.close();
    }
    if (levelName === null) await root.getDirectoryHandle('levels', {create: true});  // empty
    window.showDirectoryPicker = async () => root;
  }, {levelName, files, pictures});
}

// Opens the private folder with "Open game folder…" and waits for its check.
async function openPrivateFolder(page) {
  const opened = await page.evaluate(() => window.editor.opened);
  await button(page, 'Open game folder…').click();
  await page.waitForFunction((n) => window.editor.opened > n, opened);
  await waitForCheck(page);
}

// A file's bytes in the private folder, or null where there is none.
async function privateFile(page, path) {
  const bytes = await page.evaluate(async (path) => {
    let folder = await navigator.storage.getDirectory();
    const parts = path.split('/');
    try {
      for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
      return [...new Uint8Array(await (await (await folder.getFileHandle(parts.at(-1))).getFile()).arrayBuffer())];
    } catch {
      return null;
    }
  }, path);
  return bytes && Buffer.from(bytes);
}

async function writePrivateFile(page, path, data) {
  await page.evaluate(async ({path, data}) => {
    let folder = await navigator.storage.getDirectory();
    const parts = path.split('/');
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
    const writable = await (await folder.getFileHandle(parts.at(-1), {create: true})).createWritable();
    await writable.write(new Uint8Array(data));
    await writable.close();
  }, {path, data: [...data]});
}

// The editor's question, once it shows: its text, answered with the button named.
async function answerQuestion(page, answer) {
  const dialog = page.getByRole('dialog');
  await dialog.waitFor();
  const text = await dialog.locator('p').textContent();
  await dialog.getByRole('button', {name: answer, exact: true}).click();
  await dialog.waitFor({state: 'hidden'});
  return text;
}

try {
  await test('the bundled city saved without a change is the same file, byte for byte', async () => {
    const {page, context, errors} = await openEditor();
    const saved = await save(page);
    assert.ok(Buffer.compare(saved, originalLevel) === 0,
           `the saved file differs (${saved.length} bytes, the original ${originalLevel.length}); kept in ` +
           keepFailure('unchanged save', {'saved.ini': saved}));
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('a building added with the pointer and its fields set is read, checked and drawn as the game does', async () => {
    const {page, context} = await openEditor();
    // A spot well off the city: the map is fitted to the city, so its top-left corner.
    const added = await addBuildingAtTheMiddle(page);
    assert.ok(added.kind === 1, `the selection after adding is ${JSON.stringify(added)}`);
    await setField(page, 'tu', '1.5');
    await setField(page, 'du', '2');
    await setField(page, 'bou', '3');
    const xu = Number(await field(page, 'xu').inputValue());
    const yu = Number(await field(page, 'yu').inputValue());
    const saved = await save(page);
    const folder = folderWith('added', saved);

    const checked = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    assert.ok(checked.status === 0 && checked.stdout.trim() === 'no problems',
           `quarn-level check (${checked.status}): ${checked.stdout}${checked.stderr}`);
    const level = readFileSync(join(folder, 'levels', 'test.ini'), 'latin1');
    const n = added.number;
    for (const [key, value] of [['tu', '1.5'], ['du', '2'], ['bou', '3'], ['xu', String(xu)], ['yu', String(yu)]])
      assert.ok(new RegExp(`^${key}${n}=${value.replace('.', '\\.')}\\r?$`, 'm').test(level), `no line ${key}${n}=${value}`);

    // The live view's point is where the pointer added the building.
    const point = await page.evaluate(() => window.editor.livePoint);
    const frames = join(work, 'added-frames');
    const trace = execFileSync(sim, ['--data', folder, '--ticks', '2', '--offset', `${-point.x},${-point.y}`,
                                     '--trace', '-', '--frames', frames, '--every', '2'], {encoding: 'utf8'});
    const visible = JSON.parse(trace.trim().split('\n')[1]).visible;
    assert.ok(visible.some(([x, y]) => x === xu && y === yu),
           `quarn-sim's visible list has no building at (${xu}, ${yu}): ${JSON.stringify(visible)}`);
    const png = readFileSync(join(frames, 'tick-000002.png'));
    const {differing, examples, pagePng} = await compareFrame(page, png, {canvas: 'live-view'});
    if (differing !== 0) {
      const keptIn = keepFailure('live view', {'sim.png': png, 'page.png': pagePng, 'test.ini': saved});
      throw new Error(`${differing} pixels of the live view differ from quarn-sim's frame: ${examples.join('; ')}; kept in ${keptIn}`);
    }
    await context.close();
  });

  await test('where the browser can write to the opened folder, Save rewrites its level file in place and nothing else', async () => {
    const {page, context, errors} = await openEditor();
    // The bundled folder in the page's own private file system, its level file spelled
    // as a city maker may have it, offered by the folder picker; every file written
    // from then on is noted.
    await putInPrivateFolder(page, 'Levels/Test.ini');
    await page.evaluate(async () => {
      window.written = [];
      const createWritable = FileSystemFileHandle.prototype.createWritable;
      FileSystemFileHandle.prototype.createWritable = function (...args) {
        window.written.push(this.name);
        return createWritable.apply(this, args);
      };
    });
    await openPrivateFolder(page);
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
    assert.ok(Buffer.compare(saved, expected) === 0,
           `the level file in the folder is not the original with GF=clRed; kept in ${keepFailure('save in place', {'saved.ini': saved})}`);
    assert.ok(JSON.stringify(after.written) === '["Test.ini"]', `files written: ${JSON.stringify(after.written)}`);
    assert.ok(JSON.stringify(after.names) === '["Test.ini"]', `the levels folder holds ${JSON.stringify(after.names)}`);
    assert.ok(!downloaded, `the page also offered a download (${after.status})`);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await putInPrivateFolder(page, null, {files: false});
    await context.close();
  });

  await test('with unsaved edits, New city, Bundled city, opening a folder and reloading ask first, and declining keeps the edits', async () => {
    const {page, context, errors} = await openEditor();
    await setField(page, 'GF', 'clRed');
    const edited = Buffer.from(originalLevel.toString('latin1').replace(/^GF=.*$/m, 'GF=clRed'), 'latin1');
    const folder = folderWith('another', originalLevel);
    const ways = [
      {name: 'New city', act: () => button(page, 'New city').click()},
      {name: 'Bundled city', act: () => button(page, 'Bundled city').click()},
      {name: 'opening a folder', act: () => page.setInputFiles('#folder', folder)},
    ];
    for (const {name, act} of ways) {
      const opened = await page.evaluate(() => window.editor.opened);
      await act();
      const question = await answerQuestion(page, 'Keep editing');
      assert.ok(/^The bundled city has unsaved changes\. Discard them and /.test(question), `${name} asked: ${question}`);
      assert.ok(await page.evaluate(() => window.editor.opened) === opened, `${name} opened another city though declined`);
      assert.ok(await field(page, 'GF').inputValue() === 'clRed', `after ${name} was declined, the panel shows another city`);
    }
    // Leaving the page: the browser's own question, declined.
    await page.evaluate(() => { window.stayed = true; });
    const asked = page.waitForEvent('dialog');
    await page.evaluate(() => setTimeout(() => location.reload(), 0));
    const dialog = await asked;
    assert.ok(dialog.type() === 'beforeunload', `reloading asked with a ${dialog.type()} dialog`);
    await dialog.dismiss();
    assert.ok(await page.evaluate(() => window.stayed === true), 'the page reloaded though declined');
    const saved = await save(page);
    assert.ok(Buffer.compare(saved, edited) === 0, `after declining, the saved file is not the edited one; kept in ${keepFailure('declined', {'saved.ini': saved})}`);
    // Saved, nothing is asked; the next edit asks again, and discarding opens the new city.
    const opened = await page.evaluate(() => window.editor.opened);
    await button(page, 'Bundled city').click();
    await page.waitForFunction((n) => window.editor.opened > n, opened);
    await setField(page, 'GF', 'clBlue');
    await button(page, 'New city').click();
    await answerQuestion(page, 'Discard changes');
    await page.waitForFunction((n) => window.editor.opened > n + 1, opened);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('unsaved edits are kept in the browser and come back after a reload', async () => {
    const {page, context, errors} = await openEditor();
    await setField(page, 'GF', 'clRed');
    await page.waitForFunction(() => window.editor.keptLevel === true);
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    const question = await answerQuestion(page, 'Restore');
    assert.ok(/^Unsaved changes to the bundled city from .* were kept\. Restore them\?$/.test(question), `the page asked: ${question}`);
    await page.waitForFunction(() => document.getElementById('field-GF')?.value === 'clRed');
    await waitForCheck(page);
    const saved = await save(page);
    const edited = Buffer.from(originalLevel.toString('latin1').replace(/^GF=.*$/m, 'GF=clRed'), 'latin1');
    assert.ok(Buffer.compare(saved, edited) === 0, `the restored city saves otherwise; kept in ${keepFailure('restored', {'saved.ini': saved})}`);
    // Saved, the kept copy is gone: the next opening asks nothing.
    await page.waitForFunction(() => window.editor.keptLevel === false);
    await page.reload();
    await page.waitForFunction(() => window.editor.offered !== null);
    assert.ok(await page.evaluate(() => window.editor.offered) === false, 'a saved city was offered back');
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('saving in place asks before overwriting a level file changed on disk, or creating a missing one', async () => {
    const {page, context, errors} = await openEditor();
    const cases = [
      {name: 'changed', level: 'levels/test.ini', question: /^levels\/test\.ini in the game folder has changed since it was opened\./, yes: 'Overwrite'},
      {name: 'missing', level: null, question: /^The game folder has no levels\/test\.ini\. Create it with this city\?$/, yes: 'Create'},
    ];
    for (const {name, level, question, yes} of cases) {
      await putInPrivateFolder(page, level, {pictures: false});
      await openPrivateFolder(page);
      await setField(page, 'GF', 'clRed');
      const other = Buffer.from('[Daten]\r\nanz=0\r\n', 'latin1');
      if (level) await writePrivateFile(page, level, other);
      for (const answer of ['Cancel', yes]) {
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
        await button(page, 'Save').click();
        const asked = await answerQuestion(page, answer);
        assert.ok(question.test(asked), `saving over the ${name} file asked: ${asked}`);
        await page.waitForFunction((saved) => document.getElementById('status').textContent.startsWith(saved ? 'Saved' : 'Not saved'), answer === yes);
        const onDisk = await privateFile(page, 'levels/test.ini');
        const expected = answer === yes ? Buffer.from(await page.evaluate(() => [...window.editor.saved])) : level && other;
        assert.ok(onDisk === expected || Buffer.compare(onDisk, expected) === 0,
                  `after ${answer} for the ${name} file, the folder holds ${onDisk ? `${onDisk.length} bytes` : 'no level file'}`);
      }
      // Written, it is the opened one: saving again asks nothing.
      assert.ok(/GF=clRed/.test(await privateFile(page, 'levels/test.ini')), `the ${name} file was written without the edit`);
      await setField(page, 'GF', 'clBlue');
      await page.evaluate(() => { document.getElementById('status').textContent = ''; });
      await button(page, 'Save').click();
      await page.waitForFunction(() => document.getElementById('status').textContent !== '' || document.getElementById('question').open);
      assert.ok(!await page.getByRole('dialog').isVisible(), `saving the ${name} file again asked`);
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Saved'));
      assert.ok(/GF=clBlue/.test(await privateFile(page, 'levels/test.ini')), `the ${name} file was not saved again`);
    }
    await putInPrivateFolder(page, null, {files: false});
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('a folder without a level file shows the problems quarn-level check names', async () => {
    const folder = folderWith('no-level', originalLevel);
    rmSync(join(folder, 'levels', 'test.ini'));
    const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    const expected = native.stdout.trimEnd().split('\n').slice(0, -1);
    assert.ok(native.status === 1 && expected.length > 0, `quarn-level check (${native.status}): ${native.stdout}`);
    const {page, context} = await openEditor();
    const opened = await page.evaluate(() => window.editor.opened);
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction((n) => window.editor.opened > n, opened);
    await waitForCheck(page);
    const shown = await page.locator('#problems button').allTextContents();
    assert.ok(JSON.stringify(shown) === JSON.stringify(expected), `the list shows ${JSON.stringify(shown)}, quarn-level ${JSON.stringify(expected)}`);
    await context.close();
  });

  await test('undo after adding a building gives the original file again', async () => {
    const {page, context} = await openEditor();
    await button(page, 'Add building').click();
    const box = await page.getByLabel('City map', {exact: true}).boundingBox();
    let changes = await page.evaluate(() => window.editor.changes);
    await page.mouse.click(box.x + 40, box.y + 40);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    assert.ok(Buffer.compare(await save(page), originalLevel) !== 0, 'adding a building changed nothing');
    changes = await page.evaluate(() => window.editor.changes);
    await button(page, 'Undo').click();
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const saved = await save(page);
    assert.ok(Buffer.compare(saved, originalLevel) === 0,
           `the file after undo differs; kept in ${keepFailure('undo', {'saved.ini': saved})}`);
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
    assert.ok(JSON.stringify(shown) === JSON.stringify(expected),
           `the list shows ${JSON.stringify(shown)}, quarn-level ${JSON.stringify(expected)}`);
    await page.getByRole('button', {name: /du5: 'clRed'/}).click();
    const selection = await page.evaluate(() => window.editor.selection);
    assert.ok(selection.kind === 1 && selection.number === 5, `clicking the problem selects ${JSON.stringify(selection)}`);
    assert.ok(await field(page, 'du').inputValue() === 'clRed', 'the panel does not show building 5');
    await context.close();
  });

  await test('fields are named in plain words, the ground has a colour well, every wall set a picker, and a refusal a hint', async () => {
    const {page, context, errors} = await openEditor();
    // The ground colour's well writes the packed value, red in the low byte.
    assert.ok(await page.getByRole('textbox', {name: 'Ground colour (GF)', exact: true}).count() === 1,
              'no field named "Ground colour (GF)"');
    let changes = await page.evaluate(() => window.editor.changes);
    await page.getByLabel('Ground colour picker').fill('#102030');
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const packed = String(0x10 | (0x20 << 8) | (0x30 << 16));
    assert.ok(await field(page, 'GF').inputValue() === packed, `GF is ${await field(page, 'GF').inputValue()}, not ${packed}`);

    await button(page, 'Add building').click();
    const box = await page.getByLabel('City map', {exact: true}).boundingBox();
    changes = await page.evaluate(() => window.editor.changes);
    await page.mouse.click(box.x + 40, box.y + 40);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    for (const name of ['Height scale (tu)', 'Base scale (au)', 'Left wall set (tlu)', 'Roof picture (du)', 'Width (bu)'])
      assert.ok(await page.getByRole('textbox', {name, exact: true}).count() === 1, `no field named "${name}"`);
    const pictures = (key, name) =>
      page.getByRole('group', {name: `Pictures for ${name} (${key})`, exact: true}).getByRole('button').count();
    const upper = await pictures('tou', 'Upper wall set');
    const ground = await pictures('bou', 'Ground-floor set');
    assert.ok(upper > 1 && ground > 1, `tou offers ${upper} pictures, bou ${ground}`);
    for (const [key, name, count] of [['tlu', 'Left wall set', upper], ['tru', 'Right wall set', upper],
                                      ['tuu', 'Bottom wall set', upper], ['blu', 'Left ground-floor set', ground],
                                      ['bru', 'Right ground-floor set', ground], ['buu', 'Bottom ground-floor set', ground]]) {
      const offered = await pictures(key, name);
      assert.ok(offered === count, `${key} offers ${offered} pictures, not ${count}`);
    }

    // A refused value: the game's message, then what the field reads.
    await field(page, 'tu').fill('1;5');
    await field(page, 'tu').press('Tab');
    const message = await page.locator('#field-message').textContent();
    const hint = await page.locator('#field-hint').textContent();
    assert.ok(message === "Height scale (tu): '1;5' ist kein gültiger Gleitkommawert", `the message is ${message}`);
    assert.ok(hint.includes('such as 1.25'), `the hint is ${hint}`);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('an empty level gets its first building, and an unreadable count says what stops an addition', async () => {
    const open = async (page, folder) => {
      const opened = await page.evaluate(() => window.editor.opened);
      await page.setInputFiles('#folder', folder);
      await page.waitForFunction((n) => window.editor.opened > n, opened);
      await waitForCheck(page);
    };
    const {page, context} = await openEditor();
    await open(page, folderWith('empty-level', Buffer.alloc(0)));
    const added = await addBuildingAtTheMiddle(page);
    assert.ok(added.kind === 1 && added.number === 1, `the empty level's first addition is ${JSON.stringify(added)}`);
    const saved = (await save(page)).toString('latin1');
    assert.ok(/^anz=1\r?$/m.test(saved) && /^bu1=\d+\r?$/m.test(saved), `the saved level lacks anz=1 or bu1:\n${saved}`);

    await open(page, folderWith('unreadable-count', Buffer.from(originalLevel.toString('latin1').replace(/^anz=.*$/m, 'anz=many'), 'latin1')));
    await button(page, 'Add building').click();
    const status = await page.locator('#status').textContent();
    assert.ok(status === 'No building can be added while the game cannot read their count, anz=many. Give anz a whole number first.',
              `the status says ${status}`);
    assert.ok(await button(page, 'Add building').getAttribute('aria-pressed') === 'false', 'Add building waits for a click all the same');
    await context.close();
  });

  // The checker's report on a huge level, as quarn-level check gives it: its lines
  // but the count, and the count.
  function nativeReport(folder) {
    const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8', maxBuffer: 1 << 30});
    const lines = native.stdout.trimEnd().split('\n');
    assert.ok(native.status === 1, `quarn-level check (${native.status}): ${native.stderr}`);
    return {lines: lines.slice(0, -1), count: lines.at(-1)};
  }

  for (const [name, write, group] of [
    ['100,000 floor tiles out of range', writeTilesOutOfRange, /^100,000 floor tiles: levels\/test\.ini: tF: /],
    ['a million keys the game never reads', writeUnreadKeys, /^1,000,000 keys: levels\/test\.ini: xuu: /],
  ]) {
    await test(`a level with ${name} opens and edits without an exception, its alike problems one row that expands`, async () => {
      const folder = write(gameFolder, join(work, name.replace(/\W+/g, '-')));
      const expected = nativeReport(folder);
      const {page, context, errors} = await openEditor();
      const opened = await page.evaluate(() => window.editor.opened);
      await page.setInputFiles('#folder', folder);
      // A million problems take the checker many seconds, more on a busy machine.
      const kMinutes = {timeout: 10 * 60000};
      await page.waitForFunction((n) => window.editor.opened > n && window.editor.lastCheckedChange === window.editor.changes &&
                                        window.editor.problems.length > 1000, opened, kMinutes);
      const shown = async () => page.evaluate(() => {
        const {problems} = window.editor;
        return {count: document.getElementById('problem-count').textContent, length: problems.length,
                first: problems.slice(0, 3), last: problems.slice(-3),
                rows: document.querySelectorAll('#problems li').length};
      });
      const before = await shown();
      const want = {count: expected.count, length: expected.lines.length,
                    first: expected.lines.slice(0, 3), last: expected.lines.slice(-3)};
      for (const key of ['count', 'length', 'first', 'last']) {
        assert.ok(JSON.stringify(before[key]) === JSON.stringify(want[key]),
                  `the editor's ${key}: ${JSON.stringify(before[key])}, quarn-level's ${JSON.stringify(want[key])}`);
      }
      assert.ok(before.rows < 200, `the list drew ${before.rows} rows`);
      const header = page.getByRole('button', {name: group});
      assert.ok(await header.getAttribute('aria-expanded') === 'false', 'the group does not show folded');
      await header.click();
      assert.ok(await header.getAttribute('aria-expanded') === 'true', 'the group does not expand');
      const members = await page.locator('#problems li.member button').allTextContents();
      assert.ok(members.length > 0 && members.every((text) => expected.lines.includes(text)),
                `the expanded group shows ${JSON.stringify(members.slice(0, 3))}…`);

      await setField(page, 'GF', 'clRed', kMinutes);
      const after = await shown();
      assert.ok(after.count === want.count, `after an edit the editor counts ${after.count}, before it ${want.count}`);
      assert.ok(errors.length === 0, `exceptions: ${errors.join(' | ')}`);
      await context.close();
      rmSync(folder, {recursive: true, force: true});
    });
  }

  await test('dragging a building moves its xu and yu with the pointer, snapped to the floor grid', async () => {
    const {page, context} = await openEditor();
    const start = await page.evaluate(() => window.editor.pickBuilding());
    const from = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    const zoom = await page.evaluate(() => window.editor.view.zoom);
    await page.mouse.click(from.x, from.y);  // a drag moves only the selection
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
    assert.ok(xu === wantX && yu === wantY, `xu ${xu}, yu ${yu}; expected ${wantX}, ${wantY} (from ${start.x}, ${start.y})`);

    // The overview was mended where the building was and where it is.
    await expectMapMended(page, start.w * start.h * zoom * zoom);
    await context.close();
  });

  await test('a drag on what is not selected, the middle button, Space+drag and the arrow keys pan and change nothing', async () => {
    const {page, context, errors} = await openEditor();
    const map = await page.getByLabel('City map', {exact: true}).boundingBox();
    const view = () => page.evaluate(() => ({...window.editor.view}));
    const middleOf = async (pick) => {
      const entry = await page.evaluate((which) => window.editor[which](), pick);
      return clientPoint(page, entry.x + entry.w / 2, entry.y + entry.h / 2);
    };
    const drag = (button) => async (from) => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down({button});
      await page.mouse.move(from.x + 60, from.y + 40, {steps: 4});
      await page.mouse.move(from.x + 120, from.y + 80, {steps: 4});
      await page.mouse.up({button});
      return {dx: 120, dy: 80};
    };
    const arrows = async () => {
      for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown']) await page.keyboard.press(key);
      return {dx: -0.2 * map.width, dy: -0.1 * map.height};
    };
    const spaceDrag = async (from) => {
      await page.keyboard.down('Space');
      const moved = await drag('left')(from);
      await page.keyboard.up('Space');
      return moved;
    };
    // Each pans the view as far as the pointer went (the arrow keys by a tenth of the
    // map a press); what is selected stays selected.
    const cases = [
      {name: 'the arrow keys with nothing selected', gesture: arrows, on: null},
      {name: 'a drag on an unselected building', gesture: drag('left'), on: 'pickBuilding'},
      {name: 'a drag on an unselected floor tile', gesture: drag('left'), on: 'pickTile'},
      {name: 'a middle-button drag on the selected building', gesture: drag('middle'), on: 'pickBuilding', select: true},
      {name: 'a Space+drag on the selected building', gesture: spaceDrag, on: 'pickBuilding', select: true},
    ];
    for (const {name, gesture, on, select} of cases) {
      const from = on && await middleOf(on);
      if (select) await page.mouse.click(from.x, from.y);
      const selection = await page.evaluate(() => window.editor.selection);
      const before = await view();
      const {dx, dy} = await gesture(from);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
      const after = await view();
      const panned = {x: (before.x - after.x) * after.zoom, y: (before.y - after.y) * after.zoom};
      assert.ok(after.zoom === before.zoom && Math.abs(panned.x - dx) < 0.01 && Math.abs(panned.y - dy) < 0.01,
                `${name} moved the view by ${JSON.stringify(panned)} pixels at zoom ${after.zoom} (was ${before.zoom}); expected ${dx}, ${dy}`);
      const now = await page.evaluate(() => ({changes: window.editor.changes, selection: window.editor.selection}));
      assert.ok(now.changes === 0, `${name} made ${now.changes} changes`);
      assert.ok(JSON.stringify(now.selection) === JSON.stringify(selection),
                `${name} changed the selection from ${JSON.stringify(selection)} to ${JSON.stringify(now.selection)}`);
    }
    const saved = await save(page);
    assert.ok(Buffer.compare(saved, originalLevel) === 0,
              `the file saved after panning differs; kept in ${keepFailure('panning', {'saved.ini': saved})}`);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('the wheel zooms at the pointer, + and − at the middle, and Ctrl+0 and Fit fit the city', async () => {
    const {page, context} = await openEditor();
    const view = () => page.evaluate(() => ({...window.editor.view}));
    const fitted = await view();
    const map = await page.getByLabel('City map', {exact: true}).boundingBox();
    const worldUnder = (x, y, {x: left, y: top, zoom}) => ({x: left + (x - map.x) / zoom, y: top + (y - map.y) / zoom});
    const zoomedBy = async (what, act, factor, at) => {
      const before = await view();
      await act();
      await page.waitForFunction((zoom) => window.editor.view.zoom !== zoom, before.zoom);
      const after = await view();
      if (factor) assert.ok(Math.abs(after.zoom / before.zoom - factor) < 1e-9, `${what} zoomed by ${after.zoom / before.zoom}, not ${factor}`);
      const [was, is] = [worldUnder(at.x, at.y, before), worldUnder(at.x, at.y, after)];
      assert.ok(Math.abs(was.x - is.x) * after.zoom < 0.01 && Math.abs(was.y - is.y) * after.zoom < 0.01,
                `${what}: the world point under ${JSON.stringify(at)} moved from ${JSON.stringify(was)} to ${JSON.stringify(is)}`);
      return after;
    };
    // Mouse events carry whole pixels.
    const pointer = {x: Math.round(map.x + map.width * 0.3), y: Math.round(map.y + map.height * 0.7)};
    const middle = {x: map.x + map.width / 2, y: map.y + map.height / 2};
    await page.mouse.move(pointer.x, pointer.y);
    const wheeled = await zoomedBy('the wheel', () => page.mouse.wheel(0, -300), null, pointer);
    assert.ok(wheeled.zoom > fitted.zoom, `the wheel turned forward zoomed from ${fitted.zoom} to ${wheeled.zoom}`);
    await zoomedBy('+', () => page.keyboard.press('+'), 1.25, middle);
    await zoomedBy('−', () => page.keyboard.press('-'), 0.8, middle);
    await page.keyboard.press('Control+0');
    await page.waitForFunction((zoom) => window.editor.view.zoom === zoom, fitted.zoom);
    assert.deepEqual(await view(), fitted, 'Ctrl+0 does not fit the city as opening did');
    await page.mouse.wheel(0, 300);
    await page.waitForFunction((zoom) => window.editor.view.zoom !== zoom, fitted.zoom);
    await button(page, 'Fit').click();
    assert.deepEqual(await view(), fitted, 'Fit does not fit the city as opening did');
    assert.ok(await page.evaluate(() => window.editor.changes) === 0, 'zooming made a change');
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
        await page.mouse.click(middle.x, middle.y);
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
    assert.ok(done.length >= 8, `only ${done.length} edits were made: ${done.join(', ')}`);
    await context.close();
  });

  await test('a box selects what it covers; moved, nudged, duplicated and deleted as one, and undone, it gives the original bytes', async () => {
    const {page, context, errors} = await openEditor();
    const building = await page.evaluate(() => window.editor.pickBuilding());
    const {grid} = building;
    // A box one grid square wider than the building on every side, drawn with Shift.
    const from = await clientPoint(page, building.x - grid / 2, building.y - grid / 2);
    const to = await clientPoint(page, building.x + building.w + grid / 2, building.y + building.h + grid / 2);
    await page.keyboard.down('Shift');
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, {steps: 8});
    await page.mouse.up();
    await page.keyboard.up('Shift');
    const selected = await page.evaluate(() => window.editor.selected);
    assert.ok(selected.some(({kind, number}) => kind === 1 && number === building.number) &&
              selected.every(({kind}) => kind === 1 || kind === 2) && selected.length > 1,
              `the box selected ${JSON.stringify(selected)}, not building ${building.number} and what lies under it`);
    // A Shift-click on the building takes it out, another puts it back.
    const middle = await clientPoint(page, building.x + building.w / 2, building.y + building.h / 2);
    for (const expected of [selected.length - 1, selected.length]) {
      await page.keyboard.down('Shift');
      await page.mouse.click(middle.x, middle.y);
      await page.keyboard.up('Shift');
      const now = await page.evaluate(() => window.editor.selected);
      assert.ok(now.length === expected, `after a Shift-click on building ${building.number} of ${JSON.stringify(selected)}, ` +
                `${JSON.stringify(now)} are selected`);
    }

    const corners = () => page.evaluate((entries) => entries.map(({kind, number}) => {
      const {city} = window.editor;
      return kind === 1 ? [city.xu[number], city.yu[number]] : [city.xF[number], city.yF[number]];
    }), selected);
    const before = await corners();
    const changesBefore = await page.evaluate(() => window.editor.changes);
    // A drag on the selection moves it all, two grid squares right, as one change.
    const target = await clientPoint(page, building.x + building.w / 2 + 2 * grid, building.y + building.h / 2);
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.down();
    await page.mouse.move(target.x, target.y, {steps: 10});
    await page.mouse.up();
    await page.waitForFunction((n) => window.editor.changes === n + 1, changesBefore);
    const moved = await corners();
    assert.ok(moved.every(([x, y], i) => x === before[i][0] + 2 * grid && y === before[i][1]),
              `the drag moved the corners from ${JSON.stringify(before)} to ${JSON.stringify(moved)}`);
    // Nudges by the grid and, with Shift, by one; Ctrl+D duplicates them all; Delete deletes the copies.
    await page.getByLabel('City map', {exact: true}).focus();
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Shift+ArrowLeft');
    const nudged = await corners();
    assert.ok(nudged.every(([x, y], i) => x === moved[i][0] - 1 && y === moved[i][1] - grid),
              `the nudges moved the corners from ${JSON.stringify(moved)} to ${JSON.stringify(nudged)}`);
    const counts = () => page.evaluate(() => [window.editor.city.anz, window.editor.city.fnz]);
    const countsBefore = await counts();
    await page.keyboard.press('Control+d');
    const copies = await page.evaluate(() => window.editor.selected);
    const countsAfter = await counts();
    assert.ok(copies.length === selected.length && countsAfter[0] + countsAfter[1] === countsBefore[0] + countsBefore[1] + selected.length,
              `Ctrl+D made ${JSON.stringify(copies)}; the counts went from ${countsBefore} to ${countsAfter}`);
    await page.keyboard.press('Delete');
    assert.ok(JSON.stringify(await counts()) === JSON.stringify(countsBefore), `Delete left ${await counts()}`);
    const changesAfter = await page.evaluate(() => window.editor.changes);
    assert.ok(changesAfter === changesBefore + 5, `${changesAfter - changesBefore} changes were made, not 5`);
    for (let i = 0; i < 5; ++i) await page.keyboard.press('Control+z');
    const saved = await save(page);
    assert.ok(Buffer.compare(saved, originalLevel) === 0,
              `the file after undoing differs; kept in ${keepFailure('box selection', {'saved.ini': saved})}`);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('buildings copied from the bundled city and pasted into a new city are read and drawn, their lines but their numbers the same', async () => {
    const {page, context, errors} = await openEditor();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const first = await page.evaluate(() => window.editor.pickBuilding());
    const at = async ({x, y, w, h}) => clientPoint(page, x + w / 2, y + h / 2);
    await page.mouse.click((await at(first)).x, (await at(first)).y);
    // The nearest other building, added with Ctrl-click.
    const second = await page.evaluate(({number, x, y}) => {
      const {city} = window.editor;
      let best = 0;
      const distance = (n) => Math.hypot(city.xu[n] - x, city.yu[n] - y);
      for (let n = 1; n <= city.anz; ++n) {
        if (n === number || city.bu[n] <= 16 || city.hu[n] <= 16) continue;
        if (!best || distance(n) < distance(best)) best = n;
      }
      return {number: best, x: city.xu[best], y: city.yu[best], w: city.bu[best], h: city.hu[best]};
    }, first);
    await page.keyboard.down('Control');
    await page.mouse.click((await at(second)).x, (await at(second)).y);
    await page.keyboard.up('Control');
    const picked = (await page.evaluate(() => window.editor.selected)).map(({kind, number}) => kind === 1 && number);
    assert.ok(picked.length === 2 && picked[0] === first.number && picked[1], `selected ${JSON.stringify(picked)}`);
    await page.getByLabel('City map', {exact: true}).focus();
    await page.keyboard.press('Control+c');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    // The lines of these buildings (not of the floor tiles of the same numbers).
    const linesOf = (text, numbers) => text.split(/\r?\n/).filter((line) => {
      const match = /^(?!xF|yF|tF)[a-z]+(\d+)=/i.exec(line);
      return match && numbers.includes(Number(match[1]));
    });
    const original = originalLevel.toString('latin1');
    const expected = linesOf(original, picked);
    assert.ok(JSON.stringify(linesOf(copied, picked).sort()) === JSON.stringify([...expected].sort()),
              `the clipboard holds\n${copied}\nnot the level's lines\n${expected.join('\n')}`);

    await button(page, 'New city').click();
    await page.waitForFunction(() => window.editor.city.anz === 0);
    await page.getByLabel('City map', {exact: true}).focus();
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.editor.city.anz === 2);
    const saved = (await save(page)).toString('latin1');
    const renumbered = (lines, from, to) => lines.map((line) => line.replace(new RegExp(`^([a-z]+)${from}=`, 'i'), `$1${to}=`));
    // Pasted in the order of their numbers.
    const [low, high] = [...picked].sort((a, b) => a - b);
    const wanted = [...renumbered(linesOf(original, [low]), low, 1), ...renumbered(linesOf(original, [high]), high, 2)];
    const pasted = linesOf(saved, [1, 2]);
    assert.ok(JSON.stringify(pasted.sort()) === JSON.stringify(wanted.sort()),
              `the pasted lines\n${pasted.join('\n')}\nare not the copied ones renumbered\n${wanted.join('\n')}`);
    const folder = folderWith('pasted', Buffer.from(saved, 'latin1'));
    const checked = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    assert.ok(checked.status === 0, `quarn-level check (${checked.status}): ${checked.stdout}${checked.stderr}`);
    const run = spawnSync(sim, ['--data', folder, '--ticks', '2', '--offset', `${-first.x},${-first.y}`, '--trace', '-'], {encoding: 'utf8'});
    const visible = run.status === 0 ? JSON.parse(run.stdout.trim().split('\n')[1]).visible : [];
    assert.ok(visible.some(([x, y]) => x === first.x && y === first.y),
              `quarn-sim (${run.status}) does not show the pasted building at (${first.x}, ${first.y}): ${run.stdout}${run.stderr}`);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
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
    assert.ok(JSON.stringify(got) === JSON.stringify(want), `after the right edge: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    // The top-left corner, 1.2 grid steps up and left: the far edges stay.
    const left = snapped(start.x - 1.2 * start.grid, start.originX), top = snapped(start.y - 1.2 * start.grid, start.originY);
    got = await drag(start.x, start.y, -1.2 * start.grid, -1.2 * start.grid);
    want = {xu: left, yu: top, bu: right - left, hu: start.y + start.h - top};
    assert.ok(JSON.stringify(got) === JSON.stringify(want), `after the corner: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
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
    assert.ok(JSON.stringify(after) === JSON.stringify(before), `the editor was ${JSON.stringify(before)}, is ${JSON.stringify(after)}`);
    assert.ok(Number(await field(page, 'xu').inputValue()) === start.x, 'the panel lost the selected building');
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('on a phone, the test drive has the touch controls beside the picture, and they drive', async () => {
    const {page, context, errors} = await openEditor({viewport: {width: 844, height: 390}, hasTouch: true,
                                                        isMobile: true, deviceScaleFactor: 3});
    await button(page, 'Test drive').tap();
    await page.waitForFunction(() => window.editor.readDriveFrame()?.some((value, i) => i % 4 !== 3 && value !== 0));
    const screen = await page.getByLabel('The game', {exact: true}).boundingBox();
    for (const label of ['Forward', 'Fire', 'Ground colour']) {
      const control = await page.getByRole('button', {name: label, exact: true}).boundingBox();
      const apart = control.x >= screen.x + screen.width || control.x + control.width <= screen.x ||
                    control.y >= screen.y + screen.height || control.y + control.height <= screen.y;
      assert.ok(control.width >= 44 && apart, `"${label}" is ${JSON.stringify(control)}, the picture ${JSON.stringify(screen)}`);
    }
    // Outside the readout's corner, the frame changes only when the world moves.
    const world = () => page.evaluate(() => {
      const pixels = window.editor.readDriveFrame();
      let sum = 0;
      for (let y = 100; y < 480; ++y) for (let x = 0; x < 640; ++x) sum = (sum * 31 + pixels[(y * 640 + x) * 4 + 1]) >>> 0;
      return sum;
    });
    const still = await world();
    const forward = await page.getByRole('button', {name: 'Forward', exact: true}).boundingBox();
    const cdp = await context.newCDPSession(page);
    const finger = [{x: forward.x + forward.width / 2, y: forward.y + forward.height / 2, id: 1}];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: finger});
    await page.waitForFunction(() => document.querySelector('#drive [aria-label="Forward"]').classList.contains('held'));
    await page.waitForFunction(async (before) => {
      const pixels = window.editor.readDriveFrame();
      let sum = 0;
      for (let y = 100; y < 480; ++y) for (let x = 0; x < 640; ++x) sum = (sum * 31 + pixels[(y * 640 + x) * 4 + 1]) >>> 0;
      return sum !== before;
    }, still);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await button(page, 'Back to the editor').tap();
    await page.waitForFunction(() => document.getElementById('drive').hidden);
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test("leaving a test drive that ended in the game's error box closes the box", async () => {
    const {page, context} = await openEditor();
    const opened = await page.evaluate(() => window.editor.opened);
    await page.setInputFiles('#folder', folderWith('drive-error', Buffer.from(
      originalLevel.toString('latin1').replace(/^fnz=.*$/m, 'fnz=many'), 'latin1')));
    await page.waitForFunction((n) => window.editor.opened > n, opened);
    await button(page, 'Test drive').click();
    const report = page.getByRole('alertdialog');
    await report.waitFor();
    const text = await page.locator('#report-text').textContent();
    assert.ok(text.includes("'many' ist kein gültiger Integerwert"), `the game's box says ${text}`);
    await button(page, 'Back to the editor').click();
    await page.waitForFunction(() => document.getElementById('drive').hidden && document.getElementById('report').hidden);
    await context.close();
  });

  await test('Escape cancels and deselects, Delete and Backspace delete, Ctrl+S saves, and ? lists every binding', async () => {
    const {page, context, errors} = await openEditor();
    const selection = () => page.evaluate(() => window.editor.selection);
    const start = await page.evaluate(() => window.editor.pickBuilding());
    const middle = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    const city = {kind: 0, number: 0};
    await page.mouse.click(middle.x, middle.y);
    const building = await selection();
    assert.ok(building.kind === 1, `a click selected ${JSON.stringify(building)}`);
    // A drag of the selection, cancelled: nothing moves and the selection stays.
    await page.mouse.move(middle.x, middle.y);
    await page.mouse.down();
    await page.mouse.move(middle.x + 3 * start.grid * (await page.evaluate(() => window.editor.view.zoom)), middle.y, {steps: 4});
    await page.keyboard.press('Escape');
    await page.mouse.up();
    assert.deepEqual(await selection(), building, 'Escape during a drag changed the selection');
    await page.keyboard.press('Escape');
    assert.deepEqual(await selection(), city, 'Escape did not deselect');
    await button(page, 'Add building').click();
    await page.keyboard.press('Escape');
    assert.ok(await button(page, 'Add building').getAttribute('aria-pressed') === 'false', 'Escape did not stop adding');
    assert.ok(await page.evaluate(() => window.editor.changes) === 0, 'Escape made a change');
    for (const key of ['Delete', 'Backspace']) {
      await page.mouse.click(middle.x, middle.y);
      const changes = await page.evaluate(() => window.editor.changes);
      await page.keyboard.press(key);
      await page.waitForFunction((n) => window.editor.changes > n, changes);
      assert.deepEqual(await selection(), city, `${key} left the selection`);
      await page.keyboard.press('Control+z');
      await page.waitForFunction((n) => window.editor.changes > n + 1, changes);
    }
    let [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    let saved = readFileSync(await download.path());
    assert.ok(Buffer.compare(saved, originalLevel) === 0, `after deleting and undoing twice, Ctrl+S saved another file; kept in ${keepFailure('ctrl-s', {'saved.ini': saved})}`);
    // From a field, the text typed is taken before saving.
    await field(page, 'GF').fill('clRed');
    [download] = await Promise.all([page.waitForEvent('download'), field(page, 'GF').press('Control+s')]);
    saved = readFileSync(await download.path());
    assert.ok(/^GF=clRed\r?$/m.test(saved.toString('latin1')), 'Ctrl+S in a field saved without its text');
    // The list, by the key and by the button.
    const help = page.getByRole('dialog', {name: 'Keys and gestures'});
    await page.getByLabel('City map', {exact: true}).focus();
    await page.keyboard.press('?');
    await help.waitFor();
    const listed = (await help.locator('dt').allTextContents()).join(' | ');
    for (const binding of ['Middle-button drag, Space+drag, two fingers', 'Arrow keys', 'Wheel, pinch', '+ and −', 'Ctrl+0, Fit',
                           'Delete, Backspace', 'Escape', 'Ctrl+Z', 'Ctrl+Shift+Z, Ctrl+Y', 'Ctrl+S', '?'])
      assert.ok(listed.split(' | ').includes(binding), `the list lacks ${binding}: ${listed}`);
    await page.keyboard.press('Escape');
    await help.waitFor({state: 'hidden'});
    await button(page, '?').click();
    await help.waitFor();
    await help.getByRole('button', {name: 'Close', exact: true}).click();
    await help.waitFor({state: 'hidden'});
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('on a phone held sideways, the panel is a drawer that opens over the map and closes', async () => {
    const {page, context, errors} = await openEditor({viewport: {width: 844, height: 390}, hasTouch: true,
                                                        isMobile: true, deviceScaleFactor: 3});
    const panel = button(page, 'Panel');
    const side = page.locator('#side');
    assert.ok(!(await side.isVisible()), 'the panel shows before it is opened');
    const map = await page.getByLabel('City map', {exact: true}).boundingBox();
    assert.ok(map.height > 250 && map.width > 800, `the map is ${map.width}x${map.height}`);
    await panel.tap();
    const drawer = await side.boundingBox();
    assert.ok(drawer && drawer.width >= 300 && drawer.height >= map.height - 1 && drawer.x + drawer.width <= 844,
              `the open drawer is ${JSON.stringify(drawer)} beside a map of ${JSON.stringify(map)}`);
    assert.ok(await panel.getAttribute('aria-expanded') === 'true', 'the Panel button does not say it is open');
    // Its fields take a value as on a desktop.
    await setField(page, 'GF', '255');
    await panel.tap();
    assert.ok(!(await side.isVisible()), 'the drawer stays open after Panel is tapped again');
    assert.ok(errors.length === 0, `console errors: ${errors.join('; ')}`);
    await context.close();
  });

  await test('on a tablet, pinching zooms the map, one or two fingers pan, and a finger drags a building', async () => {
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
    assert.ok(zoomAfter > zoomBefore * 2, `the pinch zoomed from ${zoomBefore} to ${zoomAfter}`);

    // One finger on a floor tile that is not selected, and two fingers, pan.
    const pans = [
      {name: 'one finger on an unselected floor tile', fingers: [0]},
      {name: 'two fingers', fingers: [-40, 40]},
    ];
    for (const {name, fingers} of pans) {
      const tile = await page.evaluate(() => window.editor.pickTile());
      const at = await clientPoint(page, tile.x + tile.w / 2, tile.y + tile.h / 2);
      const before = await page.evaluate(() => ({...window.editor.view}));
      const touches = (dx) => fingers.map((offset, i) => ({x: at.x + offset + dx, y: at.y, id: 10 + i}));
      for (let i = 1; i <= fingers.length; ++i) await touchAndWait('touchStart', touches(0).slice(0, i));
      for (let step = 1; step <= 4; ++step) await touchAndWait('touchMove', touches(-25 * step));
      await touchAndWait('touchEnd', []);
      const after = await page.evaluate(() => ({...window.editor.view}));
      const panned = (after.x - before.x) * after.zoom;
      // Touch points come as device pixels: two fingers kept apart may zoom a hair.
      assert.ok(Math.abs(after.zoom / before.zoom - 1) < 1e-5 && Math.abs(panned - 100) < 0.01,
                `${name} panned by ${panned} pixels at zoom ${after.zoom} (was ${before.zoom}); expected 100`);
      const now = await page.evaluate(() => ({changes: window.editor.changes, selection: window.editor.selection}));
      assert.ok(now.changes === 0 && now.selection.kind === 0, `${name} made ${now.changes} changes and selected ${JSON.stringify(now.selection)}`);
    }

    const start = await page.evaluate(() => window.editor.pickBuilding());
    const from = await clientPoint(page, start.x + start.w / 2, start.y + start.h / 2);
    const changes = await page.evaluate(() => window.editor.changes);
    const dx = 3 * start.grid * zoomAfter;
    await touchAndWait('touchStart', [{x: from.x, y: from.y, id: 3}]);  // a tap selects it
    await touchAndWait('touchEnd', []);
    await touchAndWait('touchStart', [{x: from.x, y: from.y, id: 3}]);
    for (let step = 1; step <= 4; ++step) await touchAndWait('touchMove', [{x: from.x + dx * step / 4, y: from.y, id: 3}]);
    await touchAndWait('touchEnd', []);
    await page.waitForFunction((n) => window.editor.changes > n, changes);
    const xu = Number(await field(page, 'xu').inputValue());
    const want = start.originX + Math.round((start.x + 3 * start.grid - start.originX) / start.grid) * start.grid;
    assert.ok(xu === want, `xu ${xu} after dragging ${start.x} three grid steps right; expected ${want}`);
    await context.close();
  });
} finally {
  await browser.close();
  await stopProcess(server);
  rmSync(work, {recursive: true, force: true});
}
