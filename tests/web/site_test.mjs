// The browser version in Debian's headless Chromium, driven by playwright-core,
// against the site served from 127.0.0.1: start-up, frames pixel for pixel against
// quarn-sim's, the keys, a picked game folder, and the budgets.
//
// Usage: node site_test.mjs --site DIR --game DIR --sim PATH [--only TEXT]
//   --site: the built site (build-web/site); --game: the game folder it bundles;
//   --sim: quarn-sim, whose frames the browser's must equal (quarn-level, whose
//   reports the page's must equal, is beside it); --only: runs only the tests whose
//   names contain the text.
// Prints one line per test and the measured budgets; exits 1 when a test fails.

import {spawn, spawnSync, execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {performance} from 'node:perf_hooks';
import {chromium} from 'playwright-core';

const options = Object.fromEntries(
    process.argv.slice(2).flatMap((arg, i, all) => (arg.startsWith('--') ? [[arg.slice(2), all[i + 1]]] : [])));
for (const name of ['site', 'game', 'sim']) {
  if (!options[name]) {
    console.error('usage: node site_test.mjs --site DIR --game DIR --sim PATH');
    process.exit(2);
  }
}
const site = resolve(options.site);
const gameFolder = resolve(options.game);
const sim = resolve(options.sim);
const levelTool = join(dirname(sim), 'quarn-level');
const work = mkdtempSync(join(tmpdir(), 'quarn-web-test-'));

const kSiteBudgetBytes = 4 * 1024 * 1024;
const kFirstPictureBudgetMs = 3000;
const kTickBudgetRatio = 2;
const kTicks = 30;
// The readout's six lines: their text is drawn with DejaVu Sans by quarn-sim and with
// the browser's face in the page, so their boxes are left out of the comparisons.
const kReadout = {width: 200, height: 100};

// ---- the site, served as any static server would serve it

function startServer() {
  return new Promise((resolveServer, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    server.on('error', reject);
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolveServer({server, url: `http://127.0.0.1:${port[1]}/`});
    });
  });
}

// ---- quarn-sim's frames and reports

// Runs quarn-sim on a folder with a key script; its frame of tick `ticks` as PNG
// bytes, and its report lines.
function simulate(folder, keys, ticks = kTicks) {
  const out = mkdtempSync(join(work, 'sim-'));
  writeFileSync(join(out, 'keys'), keys);
  let stderr = '';
  try {
    execFileSync(sim, ['--data', folder, '--ticks', String(ticks), '--keys', join(out, 'keys'),
                       '--frames', join(out, 'frames'), '--every', String(Math.max(ticks, 1))],
                 {stdio: ['ignore', 'ignore', 'pipe']});
  } catch (error) {
    stderr = String(error.stderr);
  }
  const frame = join(out, 'frames', `tick-${String(ticks).padStart(6, '0')}.png`);
  return {png: ticks > 0 && !stderr ? readFileSync(frame) : null, reports: stderr.trim().split('\n')};
}

// Milliseconds per tick of a run, without its start-up and its first `warm` ticks:
// the best time of three runs to tick warm + ticks less the best of three to tick
// warm.
function nativeTickMs(keys, warm, ticks) {
  const keyFile = join(work, 'timing.keys');
  writeFileSync(keyFile, keys);
  const best = (count) => {
    let fastest = Infinity;
    for (let run = 0; run < 3; ++run) {
      const start = performance.now();
      execFileSync(sim, ['--data', gameFolder, '--ticks', String(count), '--keys', keyFile]);
      fastest = Math.min(fastest, performance.now() - start);
    }
    return fastest;
  };
  return (best(warm + ticks) - best(warm)) / ticks;
}

// ---- the browser

const browserProfile = mkdtempSync(join(work, 'chromium-'));
const {server, url} = await startServer();
const context = await chromium.launchPersistentContext(browserProfile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: {width: 1024, height: 768},
});

// A fresh page with the bundled game started; console errors are collected. An init
// script runs in the page before its own scripts.
async function openGame(initScript) {
  const page = await context.newPage();
  if (initScript) await page.addInitScript(initScript);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  const started = await page.evaluate(() => window.quarn.started);
  return {page, errors, started};
}

// Pixels of the canvas that differ from a PNG's, outside the readout, decoded by the
// browser; with the first few differences for the message.
async function compareCanvas(page, png) {
  return page.evaluate(async ({base64, readout}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const want = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.getElementById('screen');
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    if (canvas.width !== bitmap.width || canvas.height !== bitmap.height)
      return {differing: -1, examples: [`canvas ${canvas.width}x${canvas.height}, frame ${bitmap.width}x${bitmap.height}`]};
    let differing = 0;
    const examples = [];
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        if (x < readout.width && y < readout.height) continue;
        const i = (y * canvas.width + x) * 4;
        if (got[i] === want[i] && got[i + 1] === want[i + 1] && got[i + 2] === want[i + 2]) continue;
        if (++differing <= 3)
          examples.push(`(${x},${y}) page ${got.slice(i, i + 3).join(',')} sim ${want.slice(i, i + 3).join(',')}`);
      }
    }
    return {differing, examples};
  }, {base64: png.toString('base64'), readout: kReadout});
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

function changedPixels(before, after) {
  let changed = 0;
  for (let i = 0; i < before.length; i += 4) {
    const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
    if (x < kReadout.width && y < kReadout.height) continue;
    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) ++changed;
  }
  return changed;
}

// ---- the tests

const results = [];
// The times are measured and printed, not asserted: a busy machine must not fail the
// suite. quarn-bench is where speed goals are held.
const budgets = [];
const withinBudget = (within) => (within ? 'limit' : 'OVER the limit of');
async function test(name, body) {
  if (options.only && !name.includes(options.only)) return;
  try {
    await body();
    results.push(`PASS ${name}`);
  } catch (error) {
    results.push(`FAIL ${name}: ${error.message}`);
  }
  console.log(results.at(-1));
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
async function expectFrame(page, keys, what) {
  const {png} = simulate(gameFolder, keys);
  const {differing, examples} = await compareCanvas(page, png);
  expect(differing === 0, `${what}: ${differing} pixels differ from quarn-sim's frame ${kTicks}: ${examples.join('; ')}`);
}

function siteBytes(folder) {
  return readdirSync(folder).reduce((sum, name) => {
    const path = join(folder, name);
    return sum + (statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size);
  }, 0);
}

// Stops the page's own ticks, so the test's keys and ticks are the only ones.
const stopTicking = (page) => page.evaluate(() => window.quarn.runTicks(0));
const runTicks = (page, count) => page.evaluate((n) => window.quarn.runTicks(n), count);

try {
  await test('the page starts the bundled game with no error on the console', async () => {
    const {page, errors, started} = await openGame();
    expect(started === true, `the game did not start: ${await page.evaluate(() => window.quarn.report)}`);
    await page.waitForFunction(() => window.quarn.firstPictureMs !== null);
    await page.waitForTimeout(500);  // some ticks of the page's own loop
    expect(errors.length === 0, `console errors: ${errors.join(' | ')}`);
    const loading = await page.evaluate(() => ({
      hidden: document.getElementById('loading').hidden,
      progress: document.getElementById('progress').value,
    }));
    expect(loading.hidden && loading.progress === 1, `the progress bar: ${JSON.stringify(loading)}`);
    const {firstPictureMs, timings} = await page.evaluate(() => window.quarn);
    const steps = Object.entries(timings).map(([step, ms]) => `${step} ${Math.round(ms)}`).join(', ');
    budgets.push(`first picture after ${Math.round(firstPictureMs)} ms ` +
                 `(${withinBudget(firstPictureMs < kFirstPictureBudgetMs)} ${kFirstPictureBudgetMs}; ${steps})`);
    await page.close();
  });

  await test('the whole site is under 4 MB', async () => {
    const bytes = siteBytes(site);
    budgets.push(`site ${(bytes / 1024 / 1024).toFixed(2)} MB (limit 4 MB)`);
    expect(bytes < kSiteBudgetBytes, `${bytes} bytes`);
  });

  await test('the frame fills the largest 4:3 box of the page, pixels sharp; full screen on request', async () => {
    const {page} = await openGame();
    const sizes = [];
    for (const viewport of [{width: 1000, height: 600}, {width: 500, height: 700}]) {
      await page.setViewportSize(viewport);
      sizes.push(await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return {width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering,
                store: `${canvas.width}x${canvas.height}`};
      }));
    }
    const [wide, tall] = sizes;
    expect(wide.width === 800 && wide.height === 600, `in 1000x600: ${JSON.stringify(wide)}`);
    expect(tall.width === 500 && tall.height === 375, `in 500x700: ${JSON.stringify(tall)}`);
    expect(wide.rendering === 'pixelated' && wide.store === '640x480', JSON.stringify(wide));
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000});
    await page.close();
  });

  await test('with no key held the canvas is quarn-sim\'s frame, pixel for pixel outside the readout', async () => {
    const {page} = await openGame();
    await runTicks(page, kTicks);
    await expectFrame(page, '', 'still');
    await page.close();
  });

  await test('holding the up arrow moves the world, as in quarn-sim, and never scrolls the page', async () => {
    const {page} = await openGame();
    // A page long enough to scroll, and a listener after the game's that sees what
    // became of each key.
    await page.evaluate(() => {
      document.body.style.overflow = 'visible';
      document.body.style.height = '5000px';
      window.keysLeftToThePage = [];
      window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) window.keysLeftToThePage.push(e.key); });
    });
    await stopTicking(page);
    const still = await canvasPixels(page);
    await page.keyboard.down('ArrowUp');
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Up\n', 'driving');
    expect(changedPixels(still, await canvasPixels(page)) > 10000, 'the world did not move');
    for (const key of ['ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter']) await page.keyboard.press(key);
    await page.keyboard.up('ArrowUp');
    const left = await page.evaluate(() => window.keysLeftToThePage);
    const scrolled = await page.evaluate(() => window.scrollY);
    expect(left.length === 0, `keys left to the page: ${left.join(', ')}`);
    expect(scrolled === 0, `the page scrolled by ${scrolled}`);
    await page.close();
  });

  await test('modifiers change nothing for the game: a key let go with Ctrl held lets go', async () => {
    const {page} = await openGame();
    await stopTicking(page);
    await page.keyboard.down('ArrowUp');
    await page.keyboard.down('Control');
    await page.keyboard.up('ArrowUp');  // the key-up counts with Ctrl held
    await page.keyboard.down('ArrowLeft');  // and so does a key-down
    await page.keyboard.up('Control');
    await runTicks(page, kTicks);
    await page.keyboard.up('ArrowLeft');
    await expectFrame(page, '1 down Left\n', 'Up let go and Left pressed with Ctrl held');
    await page.close();
  });

  await test('the up arrow held in live play moves the world', async () => {
    const {page} = await openGame();
    await page.waitForTimeout(300);
    const before = await canvasPixels(page);
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(1500);
    await page.keyboard.up('ArrowUp');
    const changed = changedPixels(before, await canvasPixels(page));
    expect(changed > 10000, `only ${changed} pixels changed`);
    await page.close();
  });

  await test('the game pauses while the page has lost the focus', async () => {
    const {page} = await openGame();
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(300);
    // Focus gone: the keys held are let go and no tick runs.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.waitForTimeout(300);  // the tank coasts to a stop only while ticking
    const paused = await canvasPixels(page);
    await page.waitForTimeout(700);
    const changedWhilePaused = changedPixels(paused, await canvasPixels(page));
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(1000);
    await page.keyboard.up('ArrowUp');
    const changedAfter = changedPixels(paused, await canvasPixels(page));
    expect(changedWhilePaused === 0, `${changedWhilePaused} pixels changed while the page had no focus`);
    expect(changedAfter > 10000, `the game did not go on with the focus back (${changedAfter} pixels)`);
    await page.close();
  });

  await test('a game pad drives and turns as on the desktop (d-pad, shoulder, stick, Start)', async () => {
    // A pad in the browser's standard mapping, as the Gamepad API shows one.
    const {page} = await openGame(() => {
      const pad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                   axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
      window.testPad = pad;
      navigator.getGamepads = () => [pad, null, null, null];
    });
    await stopTicking(page);
    // The pad is read at every animation frame.
    const setPad = (change) => page.evaluate((body) => {
      new Function('pad', body)(window.testPad);
      return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    }, change);
    for (let press = 0; press < 3; ++press) {
      await setPad('pad.buttons[9] = {pressed: true, value: 1};');  // Start
      await setPad('pad.buttons[9] = {pressed: false, value: 0};');
    }
    // D-pad up, left shoulder, and the left stick pushed left.
    await setPad('pad.buttons[12] = {pressed: true, value: 1}; pad.buttons[4] = {pressed: true, value: 1}; pad.axes[0] = -0.9;');
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Enter\n1 up Enter\n'.repeat(3) + '1 down Up\n1 down A\n1 down Left\n', 'pad');
    await page.close();
  });

  await test('each Enter lowers the ground colour by one, as in quarn-sim', async () => {
    const {page} = await openGame();
    await stopTicking(page);
    // The demo city's ground colour changes on the 565 surface after three presses.
    for (let press = 0; press < 3; ++press) await page.keyboard.press('Enter');
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Enter\n1 up Enter\n'.repeat(3), 'after three Enters');
    const {png: unchanged} = simulate(gameFolder, '');
    const {differing} = await compareCanvas(page, unchanged);
    expect(differing > 0, 'the ground colour did not change');
    await page.close();
  });

  await test('a game folder opened by the player plays with the Windows path rules', async () => {
    // The bundled folder with its names in other cases, as a Windows folder may be.
    const folder = join(work, 'Picked City');
    cpSync(gameFolder, folder, {recursive: true});
    renameSync(join(folder, 'levels', 'test.ini'), join(folder, 'levels', 'TEST.INI'));
    renameSync(join(folder, 'levels'), join(folder, 'Levels'));
    renameSync(join(folder, 'gfx'), join(folder, 'GFX'));
    const {page} = await openGame();
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    expect(await page.evaluate(() => window.quarn.report) === null, 'the picked folder reported an error');
    await runTicks(page, kTicks);
    await expectFrame(page, '', 'picked folder');
    await page.close();
  });

  await test('a game folder with a missing picture shows the desktop\'s German report on the page', async () => {
    const folder = join(work, 'broken');
    cpSync(gameFolder, folder, {recursive: true});
    rmSync(join(folder, 'gfx', 'ft', 'panzer2.bmp'));
    const expected = simulate(folder, '', 0).reports[0];
    expect(/^Datei gfx\\.* kann nicht geöffnet werden\.$/.test(expected), `quarn-sim reported: ${expected}`);
    const {page, errors} = await openGame();
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    const shown = await page.evaluate(() => ({
      text: document.getElementById('report-text').textContent,
      visible: !document.getElementById('report').hidden,
    }));
    expect(shown.visible && shown.text === expected, `the page shows "${shown.text}", the desktop "${expected}"`);
    expect(errors.includes(expected), `not on the console: ${errors.join(' | ')}`);
    await page.close();
  });

  await test('a game folder with problems shows the level checker\'s whole report on the page', async () => {
    const folder = join(work, 'problems');
    cpSync(gameFolder, folder, {recursive: true});
    appendFileSync(join(folder, 'levels', 'test.ini'), 'xuu3=1\r\n');  // a key the game never reads
    rmSync(join(folder, 'gfx', 'hd', 'dach1.bmp'));
    const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    const expected = native.stdout.trimEnd().split('\n');
    expect(native.status === 1 && expected.length === 3 && expected[2] === '2 problems',
           `quarn-level (${native.status}): ${native.stdout}${native.stderr}`);
    const {page} = await openGame();
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    const shown = () => page.evaluate(() => ({
      lines: [...document.querySelectorAll('#problems-list li, #problems-count')].map((e) => e.textContent),
      visible: !document.getElementById('problems').hidden,
    }));
    const before = await shown();
    expect(before.visible, 'no list of problems on the page');
    expect(JSON.stringify(before.lines) === JSON.stringify(expected),
           `the page lists ${JSON.stringify(before.lines)}, quarn-level ${JSON.stringify(expected)}`);
    await page.evaluate(() => document.getElementById('problems-close').click());
    expect(!(await shown()).visible, 'the list of problems does not close');
    await page.close();
  });

  await test('the browser\'s tick on the demo city is measured against the native tick', async () => {
    // Circling the start crossing and firing: the city's buildings stay in view, and
    // every stretch of 600 ticks is much like any other. The browser first runs the
    // code long enough to have compiled it at its best; the best of its five stretches
    // is set against the same 3000 ticks run natively.
    const warm = 600, ticks = 600;
    const {page} = await openGame();
    await stopTicking(page);
    for (const key of ['ArrowUp', 'ArrowLeft', 's']) await page.keyboard.down(key);
    await runTicks(page, warm);
    let browserMs = Infinity;
    for (let stretch = 0; stretch < 5; ++stretch)
      browserMs = Math.min(browserMs, (await runTicks(page, ticks)) / ticks);
    await page.close();
    const nativeMs = nativeTickMs('1 down Up\n1 down Left\n1 down S\n', warm, 5 * ticks);
    const ratio = browserMs / nativeMs;
    budgets.push(`tick ${browserMs.toFixed(3)} ms in the browser, ${nativeMs.toFixed(3)} ms native: ` +
                 `${ratio.toFixed(2)}x (${withinBudget(ratio <= kTickBudgetRatio)} ${kTickBudgetRatio}x)`);
    expect(Number.isFinite(ratio) && ratio > 0, `no tick time measured: ${browserMs} ms, ${nativeMs} ms`);
  });
} finally {
  await context.close();
  server.kill();
  rmSync(work, {recursive: true, force: true});
}

for (const line of budgets) console.log(`budget: ${line}`);
const failed = results.filter((line) => line.startsWith('FAIL')).length;
console.log(`${results.length - failed} of ${results.length} browser tests passed`);
process.exit(failed ? 1 : 0);
