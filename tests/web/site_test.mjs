// The browser version against the site served from 127.0.0.1. In Debian's headless
// Chromium, driven by playwright-core: start-up, frames pixel for pixel against
// quarn-sim's, the keys, a picked game folder (also one whose level has 100,000 or a
// million problems), the touch controls in Chromium's phone emulation, the installable
// web app playing offline, and the site's size. Then the
// checks every engine must pass, in Chromium, Firefox and WebKit (engines.mjs):
// start-up in the C and a German locale, frames, keys, the page opened without the
// focus, an offline reload, touch where the engine emulates it, a clean console. How
// fast the site starts and ticks is the site benchmark's (bench/web/site_bench.mjs).
//
// Usage: node [--test-name-pattern=TEXT] site_test.mjs --site DIR --game DIR --sim PATH [--engines LIST]
//   --site: the built site (build-web/site); --game: the game folder it bundles;
//   --sim: quarn-sim, whose frames the browser's must equal (quarn-level, whose
//   reports the page's must equal, is beside it); --engines: the engines whose checks
//   run, separated by commas (all three unless given). Node's --test-name-pattern
//   runs only the tests whose names match it; each engine's checks are one test named
//   after the engine, which starts its browser only when it runs
//   (--test-name-pattern=firefox).
// Node's test runner reports each test, with the engines' versions and the seconds
// each engine's checks took; the exit status is 1 when a test fails.

import {spawnSync, execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {performance} from 'node:perf_hooks';
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {chromium} from 'playwright-core';
import {consoleHook, emulatesTouch, engineNames, engineVersion, launchEngine} from './engines.mjs';
import {writeTilesOutOfRange, writeUnreadKeys} from './harness/big_levels.mjs';
import {compareFrame, expectFrame as expectSameFrame, kReadout} from './harness/frames.mjs';
import {readOptions} from './harness/options.mjs';
import {serveFolder, stopProcess} from './harness/processes.mjs';

const options = readOptions({
  options: {site: {type: 'string'}, game: {type: 'string'}, sim: {type: 'string'},
            engines: {type: 'string', default: engineNames.join(',')}},
  required: ['site', 'game', 'sim'],
  usage: 'node [--test-name-pattern=TEXT] site_test.mjs --site DIR --game DIR --sim PATH [--engines LIST]',
});
const site = resolve(options.site);
const gameFolder = resolve(options.game);
const sim = resolve(options.sim);
const levelTool = join(dirname(sim), 'quarn-level');
const work = mkdtempSync(join(tmpdir(), 'quarn-web-test-'));
const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

const kSiteBudgetBytes = 4 * 1024 * 1024;
const kTicks = 30;

const startServer = (folder = site) => serveFolder(folder);

// ---- quarn-sim's frames and reports

// Runs quarn-sim on a folder with a key script; its frame of tick `ticks` as PNG
// bytes, and its report lines.
function simulate(folder, keys, ticks = kTicks, lang = 'C.UTF-8') {
  const out = mkdtempSync(join(work, 'sim-'));
  writeFileSync(join(out, 'keys'), keys);
  let stderr = '';
  try {
    execFileSync(sim, ['--data', folder, '--ticks', String(ticks), '--keys', join(out, 'keys'),
                       '--frames', join(out, 'frames'),
                       '--every', String(Math.max(ticks, 1))],
                 {stdio: ['ignore', 'ignore', 'pipe'], env: {...process.env, LC_ALL: lang}});
  } catch (error) {
    stderr = String(error.stderr);
  }
  const frame = join(out, 'frames', `tick-${String(ticks).padStart(6, '0')}`);
  const drawn = ticks > 0 && !stderr;
  return {
    png: drawn ? readFileSync(`${frame}.png`) : null,
    reports: stderr.trim().split('\n'),
  };
}

// ---- the browser

const browserProfile = mkdtempSync(join(work, 'chromium-'));
const {server, url} = await startServer();
const browserOptions = {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};
// The desktop: a profile of its own, as an installed browser has (Chromium installs
// web apps only from such a profile).
const context = await chromium.launchPersistentContext(browserProfile, {
  ...browserOptions,
  viewport: {width: 1024, height: 768},
});
// Phones: Chromium's mobile emulation, a fresh context for each page.
const phoneBrowser = await chromium.launch(browserOptions);
const kPortrait = {width: 390, height: 844};
const kLandscape = {width: 844, height: 390};

// A fresh page with the bundled game started; console errors are collected. An init
// script runs in the page before its own scripts.
async function openGame(initScript, within = context, at = url) {
  const page = await within.newPage();
  if (initScript) await page.addInitScript(initScript);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(at);
  const started = await page.evaluate(() => window.quarn.started);
  return {page, errors, started};
}

// The same on a phone of the viewport's size, with touch; `cdp` sends it touches,
// `close` ends its context.
async function openPhoneGame(viewport, initScript, at = url) {
  const phone = await phoneBrowser.newContext({viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  const opened = await openGame(initScript, phone, at);
  return {...opened, phone, cdp: await phone.newCDPSession(opened.page), close: () => phone.close()};
}

// ---- touches through the DevTools protocol: `fingers` are the points touching after
// the event, each {x, y, id}; the browser makes one touch event for each change.

const kTouchLabels = ['Forward', 'Back', 'Left', 'Right', 'Turret left', 'Turret right', 'Fire', 'Ground colour'];

async function touch(page, cdp, type, fingers = []) {
  await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: fingers});
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
}

async function fingerOn(page, label, id) {
  const box = await page.locator(`#touch-controls button[aria-label="${label}"]`).boundingBox();
  assert.ok(box, `no touch control "${label}"`);
  return {x: box.x + box.width / 2, y: box.y + box.height / 2, id};
}

// Where the touch controls, the canvas and the page's buttons are, and whether each
// control shows.
function pageLayout(page) {
  return page.evaluate((labels) => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: rect.width, height: rect.height};
    };
    const canvas = document.getElementById('screen');
    return {
      canvas: {...box(canvas), rendering: getComputedStyle(canvas).imageRendering},
      controls: labels.map((label) => {
        const found = document.querySelectorAll(`button[aria-label="${label}"]`);
        return {label, count: found.length, visible: found.length > 0 && found[0].checkVisibility(),
                ...(found.length ? box(found[0]) : {})};
      }),
      pageButtons: [...document.querySelectorAll('#controls .button')].map((element) => ({label: element.textContent.trim(), ...box(element)})),
      readout: (() => {
        const readout = document.getElementById('readout');
        return {visible: readout.checkVisibility(), ...box(readout), fontSize: parseFloat(getComputedStyle(readout).fontSize),
                lines: [...readout.children].map((line) => ({text: line.textContent, ...box(line)}))};
      })(),
    };
  }, kTouchLabels);
}

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const shown = (layout) => layout.controls.filter((control) => control.visible).map((control) => control.label);

// The viewports the page's buttons are measured at: a laptop, a phone upright and
// sideways.
const kButtonViewports = [{width: 1280, height: 800}, {width: 390, height: 844}, {width: 844, height: 390}];

// Run in the page: the picture's box and each of the page's buttons' boxes, labels
// and whether they show.
function pageButtonsAndPicture() {
  const box = (element) => {
    const rect = element.getBoundingClientRect();
    return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom};
  };
  const buttonsShow = getComputedStyle(document.getElementById('controls')).visibility !== 'hidden';
  return {
    viewport: {width: innerWidth, height: innerHeight},
    canvas: box(document.getElementById('screen')),
    buttons: [...document.querySelectorAll('#controls .button')].map((element) => ({
      label: element.textContent.trim(), shows: buttonsShow && element.checkVisibility(), ...box(element),
    })),
  };
}

// What is wrong with the page's buttons at the page's size: one not showing, off the
// page, or meeting the picture.
function buttonProblems({viewport, canvas, buttons}) {
  const problems = [];
  if (buttons.length !== 3) problems.push(`${buttons.length} page buttons, not 3`);
  if (canvas.right - canvas.left < 100) problems.push(`the picture is only ${JSON.stringify(canvas)}`);
  for (const button of buttons) {
    const where = `"${button.label}" ${JSON.stringify(button)} on a page of ${viewport.width}x${viewport.height}`;
    if (!button.shows) problems.push(`${where} does not show`);
    else if (button.left < 0 || button.top < 0 || button.right > viewport.width || button.bottom > viewport.height)
      problems.push(`${where} is off the page`);
    else if (overlaps(button, canvas)) problems.push(`${where} meets the picture ${JSON.stringify(canvas)}`);
  }
  return problems;
}

// Run in the page: the full-screen button's label and whether the page's buttons show,
// as the page goes full screen, the pointer moves, and the page leaves full screen.
// The browser's full-screen state is stood in for, so every engine answers alike.
function fullScreenSteps() {
  const button = document.getElementById('fullscreen');
  const controls = document.getElementById('controls');
  const state = (step) => `${step}: "${button.textContent.trim()}", ${getComputedStyle(controls).visibility === 'hidden' ? 'hidden' : 'shown'}`;
  const setFullScreen = (element) => {
    Object.defineProperty(document, 'fullscreenElement', {configurable: true, get: () => element});
    document.dispatchEvent(new Event('fullscreenchange'));
  };
  const steps = [state('before')];
  setFullScreen(document.documentElement);
  steps.push(state('full screen'));
  window.dispatchEvent(new PointerEvent('pointermove', {bubbles: true}));
  steps.push(state('pointer moved'));
  setFullScreen(null);
  steps.push(state('left'));
  delete document.fullscreenElement;
  return steps;
}
const kFullScreenSteps = ['before: "Full screen", shown', 'full screen: "Leave full screen", hidden',
                          'pointer moved: "Leave full screen", shown', 'left: "Full screen", shown'];

// Keeps the page's frame, the exact 640x480 whichever present draws the canvas, in the
// page under a name.
const keepFrame = (page, name) => page.evaluate((key) => {
  window.testFrames = {...window.testFrames, [key]: window.quarn.readFrame().slice()};
}, name);

// Pixels outside the readout that differ from the frame kept under the name.
const changedSince = (page, name) => page.evaluate(({key, readout}) => {
  const kept = window.testFrames[key], now = window.quarn.readFrame();
  let changed = 0;
  for (let i = 0; i < now.length; i += 4) {
    const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
    if (x < readout.width && y < readout.height) continue;
    if (now[i] !== kept[i] || now[i + 1] !== kept[i + 1] || now[i + 2] !== kept[i + 2]) ++changed;
  }
  return changed;
}, {key: name, readout: kReadout});

// Waits for `count` of the page's animation frames, in each of which the game's own loop
// ticks while the page has the focus.
const animationFrames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const frame = () => (--n > 0 ? requestAnimationFrame(frame) : done());
  requestAnimationFrame(frame);
}), count);

// Waits until more than `count` pixels outside the readout differ from the frame kept
// under the name, the game running on; gives the number.
async function waitForChange(page, name, count, what) {
  for (const deadline = performance.now() + 30000; ;) {
    const changed = await changedSince(page, name);
    if (changed > count) return changed;
    assert.ok(performance.now() < deadline, `${what}: only ${changed} pixels changed in 30 s`);
    await animationFrames(page, 1);
  }
}

// ---- the tests

// The page's frame against quarn-sim's frame `ticks` with the same keys.
async function expectFrame(page, keys, what, ticks = kTicks, lang = 'C.UTF-8') {
  const {png} = simulate(gameFolder, keys, ticks, lang);
  await expectSameFrame(page, png, `${what}, quarn-sim's frame ${ticks}`);
}

function siteBytes(folder) {
  return readdirSync(folder).reduce((sum, name) => {
    const path = join(folder, name);
    return sum + (statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size);
  }, 0);
}

// The checks every engine must pass, on the site with the console hook: in the C
// locale Debian starts a program with, and in a German one whose numbers have a
// decimal comma. test: the engine's test's own, which runs each check as a subtest.
async function engineChecks(engine, hookedSite, test) {
  const served = await startServer(hookedSite);
  const at = served.url;
  const openStarted = async (browser, pageOptions, query = '') => {
    const page = await browser.open(`${at}${query}`, pageOptions);
    const started = await page.evaluate(() => window.quarn.started);
    assert.ok(started === true, `the game did not start: ${await page.evaluate(() => window.quarn.report)}`);
    return page;
  };
  const expectNoErrors = async (page) => {
    const errors = await page.errors();
    assert.ok(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  };
  try {
    for (const lang of ['C.UTF-8', 'de_DE.UTF-8']) {
      const browser = await launchEngine(engine, {lang});
      try {
        await test(`${engine} ${lang}: the game starts with no console error, its frame quarn-sim's in the same locale`, async () => {
          const page = await openStarted(browser);
          const language = await page.evaluate(() => ({
            language: navigator.language,
            number: (() => { try { return new Intl.NumberFormat(navigator.language).format(1.5); } catch { return 'no format'; } })(),
            hint: !document.getElementById('paused').hidden,
          }));
          if (lang.startsWith('de')) {
            assert.ok(language.number === '1,5',
                   `not German: ${JSON.stringify(language)} (./check generates the locale de_DE.UTF-8 the browser needs)`);
          }
          assert.ok(!language.hint, 'the page with the focus shows the paused hint');
          const present = await page.evaluate(() => window.quarn.present());
          assert.ok(present === '2d', `the page presents through ${present}, not the 2D canvas`);
          await stopTicking(page);
          await runTicks(page, kTicks);
          await expectFrame(page, '', `${engine} still (${JSON.stringify(language)})`, kTicks, lang);
          await expectNoErrors(page);
          await page.close();
        });
        if (lang !== 'C.UTF-8') continue;

        await test(`${engine}: at 1280x800, 390x844 and 844x390 the page's buttons sit beside or above the picture, never on it; full screen renames "Full screen" and hides them until the pointer moves`, async (t) => {
          const problems = [];
          for (const viewport of kButtonViewports) {
            const page = await openStarted(browser, viewport);
            const layout = await page.evaluate(pageButtonsAndPicture);
            // WebKitGTK's MiniBrowser keeps its window wider than a phone.
            if (layout.viewport.width !== viewport.width || layout.viewport.height !== viewport.height)
              t.diagnostic(`${viewport.width}x${viewport.height} measured at ${layout.viewport.width}x${layout.viewport.height}, the narrowest page the browser makes`);
            problems.push(...buttonProblems(layout));
            if (viewport === kButtonViewports[0]) {
              const steps = await page.evaluate(fullScreenSteps);
              if (JSON.stringify(steps) !== JSON.stringify(kFullScreenSteps)) problems.push(`full screen: ${steps.join('; ')}`);
            }
            await expectNoErrors(page);
            await page.close();
          }
          assert.ok(problems.length === 0, problems.join('; '));
        });

        await test(`${engine}: Up drives as in quarn-sim, and is let go with Ctrl held`, async () => {
          const page = await openStarted(browser);
          await stopTicking(page);
          await page.keyDown('ArrowUp');
          await runTicks(page, kTicks);
          await expectFrame(page, '1 down Up\n', 'driving');
          await page.keyDown('Control');
          await page.keyUp('ArrowUp');
          await page.keyUp('Control');
          await runTicks(page, kTicks);
          await expectFrame(page, `1 down Up\n${kTicks + 1} up Up\n`, 'Up let go with Ctrl held', 2 * kTicks);
          await expectNoErrors(page);
          await page.close();
        });

        // Firefox draws without WebGL when headless, and so shows the way back to 2D.
        await test(`${engine}: asked to present through WebGL, the page shows quarn-sim's frames, WebGL where the engine has it`, async () => {
          const page = await openStarted(browser, {}, '?present=webgl');
          const present = await page.evaluate(() => window.quarn.present());
          assert.ok(present === (engine === 'firefox' ? '2d' : 'webgl'), `the page presents through ${present}`);
          await stopTicking(page);
          await page.keyDown('ArrowUp');
          await runTicks(page, kTicks);
          await expectFrame(page, '1 down Up\n', `driving, presented through ${present}`);
          await expectNoErrors(page);
          await page.close();
        });


        await test(`${engine}: each Enter lowers the ground colour, as in quarn-sim`, async () => {
          const page = await openStarted(browser);
          await stopTicking(page);
          for (let press = 0; press < 3; ++press) await page.press('Enter');
          await runTicks(page, kTicks);
          await expectFrame(page, '1 down Enter\n1 up Enter\n'.repeat(3), 'after three Enters');
          const {differing} = await compareFrame(page, simulate(gameFolder, '').png);
          assert.ok(differing > 0, 'the ground colour did not change');
          await expectNoErrors(page);
          await page.close();
        });

        await test(`${engine}: a page opened without the focus shows the first frame, paused, and a hint; the focus starts the game`, async () => {
          const page = await browser.open(at, {focused: false});
          assert.ok(await page.evaluate(() => window.quarn.started) === true, 'the game did not start');
          const unfocused = await page.evaluate(() => {
            const hint = document.getElementById('paused');
            return {focus: document.hasFocus(), shown: !hint.hidden && hint.checkVisibility(), text: hint.textContent.trim()};
          });
          assert.ok(!unfocused.focus, 'the page has the focus');
          assert.ok(unfocused.shown && /click, tap or press a key/i.test(unfocused.text), `the hint: ${JSON.stringify(unfocused)}`);
          await expectFrame(page, '', 'the first frame', 1);
          await keepFrame(page, 'first');
          await page.focus();
          await page.waitFor(() => document.hasFocus() && document.getElementById('paused').hidden, null, 30000,
                             'the focus, and the hint gone');
          await page.keyDown('ArrowUp');
          await waitForChange(page, 'first', 10000, 'the up arrow held with the focus');
          await page.keyUp('ArrowUp');
          await expectNoErrors(page);
          await page.close();
        });

        await test(`${engine}: after a first visit the page reloaded with its server gone starts the game from the service worker`, async () => {
          const own = await startServer(hookedSite);
          try {
            const page = await browser.open(own.url);
            assert.ok(await page.evaluate(() => window.quarn.started) === true, 'the game did not start');
            await page.evaluate(async () => {
              await window.quarn.serviceWorker;
              await navigator.serviceWorker.ready;
            });
            await stopProcess(own.server);
            await page.reload();
            // Under load an engine may answer before the page's module has run.
            await page.waitFor(() => window.quarn !== undefined, null, undefined, 'the page\'s module to run offline');
            const started = await page.evaluate(() => window.quarn.started);
            assert.ok(started === true, `the game did not start offline: ${await page.evaluate(() => window.quarn.report)}`);
            assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no service worker served the page');
            await stopTicking(page);
            await runTicks(page, kTicks);
            await expectFrame(page, '', 'offline');
            await expectNoErrors(page);
            await page.close();
          } finally {
            await stopProcess(own.server);
          }
        });
      } finally {
        await browser.close();
      }
    }

    if (!emulatesTouch(engine)) {
      await test(`${engine} touch screen`, {skip: 'its driver cannot emulate a touch screen'}, () => {});
      return;
    }
    const phone = await launchEngine(engine, {touch: true});
    try {
      await test(`${engine} touch screen: the eight touch controls show, and holding "Forward" drives as Up in quarn-sim`, async () => {
        const page = await openStarted(phone, kPortrait);
        const layout = await pageLayout(page);
        assert.ok(shown(layout).length === kTouchLabels.length, `showing: ${shown(layout).join(', ')}`);
        await stopTicking(page);
        const forward = layout.controls.find((control) => control.label === 'Forward');
        await page.touchStart(forward.left + forward.width / 2, forward.top + forward.height / 2);
        await page.waitFor(() => document.querySelector('#touch-controls [aria-label="Forward"]').classList.contains('held'),
                           null, 30000, '"Forward" to show as held');
        await runTicks(page, kTicks);
        await expectFrame(page, '1 down Up\n', 'Forward held');
        await page.touchEnd();
        await expectNoErrors(page);
        await page.close();
      });
    } finally {
      await phone.close();
    }
  } finally {
    await stopProcess(served.server);
  }
}

// Stops the page's own ticks, so the test's keys and ticks are the only ones.
const stopTicking = (page) => page.evaluate(() => window.quarn.runTicks(0));
const runTicks = (page, count) => page.evaluate((n) => window.quarn.runTicks(n), count);

try {
  await test('the page starts the bundled game with no error on the console', async () => {
    const {page, errors, started} = await openGame();
    assert.ok(started === true, `the game did not start: ${await page.evaluate(() => window.quarn.report)}`);
    await page.waitForFunction(() => window.quarn.firstPictureMs !== null);
    await animationFrames(page, 30);  // ticks of the page's own loop
    assert.ok(errors.length === 0, `console errors: ${errors.join(' | ')}`);
    const loading = await page.evaluate(() => ({
      hidden: document.getElementById('loading').hidden,
      progress: document.getElementById('progress').value,
    }));
    assert.ok(loading.hidden && loading.progress === 1, `the progress bar: ${JSON.stringify(loading)}`);
    await page.close();
  });

  await test('the game starts whatever language the browser reports, a tag or not', async () => {
    // As browsers report them: a valid tag, the C locale of a browser started without
    // one, a POSIX locale name, nothing at all.
    for (const languages of [['de-DE'], ['C'], ['C.UTF-8', 'de'], ['en_US.UTF-8'], ['']]) {
      const {page, errors, started} = await openGame(`(() => {
        Object.defineProperty(navigator, 'language', {get: () => ${JSON.stringify(languages[0])}});
        Object.defineProperty(navigator, 'languages', {get: () => ${JSON.stringify(languages)}});
      })();`);
      const report = await page.evaluate(() => window.quarn.report);
      assert.ok(started === true && report === null && errors.length === 0,
             `with ${JSON.stringify(languages)}: started ${started}, report "${report}", console: ${errors.join(' | ')}`);
      await page.close();
    }
  });

  await test('the whole site is under 4 MB', async (t) => {
    const bytes = siteBytes(site);
    t.diagnostic(`site ${(bytes / 1024 / 1024).toFixed(2)} MB (limit 4 MB)`);
    assert.ok(bytes < kSiteBudgetBytes, `${bytes} bytes`);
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
    assert.ok(wide.width === 800 && wide.height === 600, `in 1000x600: ${JSON.stringify(wide)}`);
    assert.ok(tall.width === 500 && tall.height === 375, `in 500x700: ${JSON.stringify(tall)}`);
    assert.ok(wide.rendering === 'pixelated' && wide.store === '640x480', JSON.stringify(wide));
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000});
    await page.close();
  });

  await test('a click on "Full screen" goes full screen: the button says "Leave full screen", the page\'s buttons hide until the mouse moves, never on the picture, and a click leaves', async () => {
    const {page} = await openGame();
    const viewport = kButtonViewports[0];
    await page.setViewportSize(viewport);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000});
    const controlsHidden = () => getComputedStyle(document.getElementById('controls')).visibility === 'hidden';
    // At once, or a while after a move the browser itself makes as the page changes size.
    await page.waitForFunction(controlsHidden, null, {timeout: 10000});
    const label = await page.evaluate(() => document.getElementById('fullscreen').textContent.trim());
    assert.ok(label === 'Leave full screen', `in full screen the button says "${label}"`);
    await page.mouse.move(20, 20);
    await page.mouse.move(40, 40);
    const layout = await page.evaluate(pageButtonsAndPicture);
    const problems = buttonProblems(layout);
    assert.ok(problems.length === 0, `after the mouse moved: ${problems.join('; ')}`);
    // Onto the button and a click there: the buttons stay while the pointer is on them,
    // however slowly the machine gets there.
    const leave = layout.buttons.find((button) => button.label === 'Leave full screen');
    await page.mouse.move((leave.left + leave.right) / 2, (leave.top + leave.bottom) / 2);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForFunction(() => document.fullscreenElement === null, null, {timeout: 5000});
    const after = await page.evaluate(() => document.getElementById('fullscreen').textContent.trim());
    assert.ok(after === 'Full screen', `after full screen the button says "${after}"`);
    await page.close();
  });

  await test('a browser without full screen for pages says how to play full screen, with no error', async () => {
    const {page, errors} = await openGame(() => {
      Element.prototype.requestFullscreen = undefined;
    });
    await page.click('#fullscreen');
    const notice = await page.evaluate(() => ({
      shown: !document.getElementById('notice').hidden,
      text: document.getElementById('notice-text').textContent,
    }));
    assert.ok(notice.shown && /home screen/.test(notice.text), `the notice: ${JSON.stringify(notice)}`);
    await page.click('#notice-ok');
    assert.ok(await page.evaluate(() => document.getElementById('notice').hidden), 'the notice does not close');
    assert.ok(errors.length === 0, `console errors: ${errors.join(' | ')}`);
    await page.close();
  });

  for (const phone of [false, true]) {
    await test(`${phone ? 'phone: ' : ''}with no key held the canvas is quarn-sim's frame, pixel for pixel, readout included`, async () => {
      const {page, close} = phone ? await openPhoneGame(kPortrait) : await openGame();
      await runTicks(page, kTicks);
      await expectFrame(page, '', 'still');
      await (close ? close() : page.close());
    });
  }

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
    await keepFrame(page, 'still');
    await page.keyboard.down('ArrowUp');
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Up\n', 'driving');
    assert.ok(await changedSince(page, 'still') > 10000, 'the world did not move');
    for (const key of ['ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter']) await page.keyboard.press(key);
    await page.keyboard.up('ArrowUp');
    const left = await page.evaluate(() => window.keysLeftToThePage);
    const scrolled = await page.evaluate(() => window.scrollY);
    assert.ok(left.length === 0, `keys left to the page: ${left.join(', ')}`);
    assert.ok(scrolled === 0, `the page scrolled by ${scrolled}`);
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
    await keepFrame(page, 'before');
    await page.keyboard.down('ArrowUp');
    await waitForChange(page, 'before', 10000, 'the up arrow held');
    await page.keyboard.up('ArrowUp');
    await page.close();
  });

  await test('the game pauses while the page has lost the focus', async () => {
    const {page} = await openGame();
    await keepFrame(page, 'still');
    await page.keyboard.down('ArrowUp');
    await waitForChange(page, 'still', 10000, 'driving before the focus goes');
    // Focus gone: the keys held are let go and no tick runs, so the tank, which would
    // coast to a stop while ticking, stands where it is.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await keepFrame(page, 'paused');
    await animationFrames(page, 60);  // in each, a game that runs would tick
    const changedWhilePaused = await changedSince(page, 'paused');
    assert.equal(changedWhilePaused, 0, `${changedWhilePaused} pixels changed while the page had no focus`);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.keyboard.down('ArrowUp');
    await waitForChange(page, 'paused', 10000, 'the game with the focus back');
    await page.keyboard.up('ArrowUp');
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
    const {differing} = await compareFrame(page, unchanged);
    assert.ok(differing > 0, 'the ground colour did not change');
    await page.close();
  });

  await test('without its prepared pictures the bundled city is decoded by the browser, its frame quarn-sim\'s', async () => {
    // A context of its own, whose requests no service worker answers.
    const own = await phoneBrowser.newContext({viewport: {width: 1024, height: 768}, serviceWorkers: 'block'});
    try {
      const page = await own.newPage();
      let refused = 0;
      await page.route('**/pictures.qpic.gz', (route) => {
        refused += 1;
        return route.fulfill({status: 404, body: 'gone'});
      });
      const shown = [];
      await page.exposeFunction('quarnTestSawStatus', (text) => shown.push(text));
      await page.addInitScript(() => new MutationObserver(() => {
        window.quarnTestSawStatus(document.getElementById('status').textContent);
      }).observe(document, {subtree: true, childList: true, characterData: true}));
      await page.goto(url);
      const started = await page.evaluate(() => window.quarn.started);
      assert.ok(refused > 0 && started === true, `refused ${refused}, started ${started}: ${await page.evaluate(() => window.quarn.report)}`);
      assert.ok(shown.some((text) => text.startsWith('Decoding pictures')), `the page showed: ${[...new Set(shown)].join(' | ')}`);
      await stopTicking(page);
      await runTicks(page, kTicks);
      await expectFrame(page, '', 'pictures decoded by the browser');
    } finally {
      await own.close();
    }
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
    assert.ok(await page.evaluate(() => window.quarn.report) === null, 'the picked folder reported an error');
    await runTicks(page, kTicks);
    await expectFrame(page, '', 'picked folder');
    await page.close();
  });

  await test('a game folder with a missing picture shows the desktop\'s German report on the page', async () => {
    const folder = join(work, 'broken');
    cpSync(gameFolder, folder, {recursive: true});
    rmSync(join(folder, 'gfx', 'ft', 'panzer2.bmp'));
    const expected = simulate(folder, '', 0).reports[0];
    assert.ok(/^Datei gfx\\.* kann nicht geöffnet werden\.$/.test(expected), `quarn-sim reported: ${expected}`);
    const {page, errors} = await openGame();
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    const shown = await page.evaluate(() => ({
      text: document.getElementById('report-text').textContent,
      visible: !document.getElementById('report').hidden,
    }));
    assert.ok(shown.visible && shown.text === expected, `the page shows "${shown.text}", the desktop "${expected}"`);
    assert.ok(errors.includes(expected), `not on the console: ${errors.join(' | ')}`);
    await page.close();
  });

  // ---- phones and tablets

  for (const [orientation, viewport] of [['portrait', kPortrait], ['landscape', kLandscape]]) {
    await test(`phone ${orientation} ${viewport.width}x${viewport.height}: the eight touch controls show, at least 44 px, on the screen, none over the picture`, async () => {
      const {page, close} = await openPhoneGame(viewport);
      const layout = await pageLayout(page);
      const {canvas} = layout;
      const problems = [];
      for (const control of layout.controls) {
        const where = `"${control.label}" ${JSON.stringify(control)}`;
        if (control.count !== 1) problems.push(`${control.count} buttons named "${control.label}"`);
        else if (!control.visible) problems.push(`${where} does not show`);
        else if (control.width < 44 || control.height < 44) problems.push(`${where} is under 44 px`);
        else if (control.left < 0 || control.top < 0 || control.right > viewport.width || control.bottom > viewport.height)
          problems.push(`${where} is off the screen`);
        else if (overlaps(control, canvas)) problems.push(`${where} covers the picture`);
      }
      for (const button of layout.pageButtons)
        if (overlaps(button, canvas)) problems.push(`the page's "${button.label}" covers the picture`);
      const controls = layout.controls.filter((control) => control.count === 1);
      for (const [i, a] of controls.entries())
        for (const b of controls.slice(i + 1))
          if (overlaps(a, b)) problems.push(`"${a.label}" overlaps "${b.label}"`);
      // The picture is below its own size: its readout shows as text off it, at 9 CSS px or more.
      const {readout} = layout;
      const labels = readout.lines.map((line) => line.text.split(':')[0]);
      if (!readout.visible || JSON.stringify(labels) !== JSON.stringify(['FPS', 'X', 'Y', 'Z', 'H', 'S']))
        problems.push(`the readout does not show its six lines: ${JSON.stringify(readout)}`);
      else if (readout.fontSize < 9 || readout.lines.some((line) => line.height < 9))
        problems.push(`the readout's letters are under 9 px: ${JSON.stringify(readout)}`);
      else if (overlaps(readout, canvas) || readout.left < 0 || readout.top < 0 || readout.right > viewport.width ||
               readout.bottom > viewport.height || readout.lines.some((line) => line.right > readout.right + 0.5))
        problems.push(`the readout is over the picture, off the screen or cut: ${JSON.stringify(readout)}`);
      for (const control of layout.controls)
        if (overlaps(control, readout)) problems.push(`"${control.label}" covers the readout`);
      for (const button of layout.pageButtons)
        if (overlaps(button, readout)) problems.push(`the page's "${button.label}" covers the readout`);
      if (Math.abs(canvas.width * 3 - canvas.height * 4) > 2 || canvas.rendering !== 'pixelated')
        problems.push(`the picture lost its shape or sharp pixels: ${JSON.stringify(canvas)}`);
      if (orientation === 'portrait' && (canvas.top !== 0 || canvas.width !== viewport.width))
        problems.push(`the picture is not at full width at the top: ${JSON.stringify(canvas)}`);
      if (orientation === 'landscape') {
        if (canvas.height < 0.9 * viewport.height) problems.push(`the picture is ${canvas.height} px high of ${viewport.height}`);
        const sides = new Set(layout.controls.map((control) => (control.right <= canvas.left ? 'left' : 'right')));
        if (sides.size !== 2) problems.push('the controls are not left and right of the picture');
      }
      assert.ok(problems.length === 0, problems.join('; '));
      await close();
    });
  }

  await test('a desktop without touch shows no touch control nor the readout as text, and the picture as large as the page\'s buttons above it leave', async () => {
    const {page} = await openGame();
    const layout = await pageLayout(page);
    assert.ok(shown(layout).length === 0, `showing: ${shown(layout).join(', ')}`);
    assert.ok(layout.controls.every((control) => control.count === 1), 'a touch control is missing from the page');
    // 1024x768: the buttons in a strip above, the picture the strip's width less its
    // height, at 4:3 and centred.
    const {canvas} = layout;
    const strip = Math.max(...layout.pageButtons.map((button) => button.bottom));
    const height = canvas.bottom - canvas.top, width = canvas.right - canvas.left;
    assert.ok(canvas.top >= strip && canvas.bottom <= 768 && 768 - height - strip <= 8 &&
              Math.abs(width * 3 - height * 4) <= 2 && Math.abs(canvas.left + canvas.right - 1024) <= 1,
              `the picture: ${JSON.stringify(canvas)}, the buttons end at ${strip}`);
    assert.ok(!layout.readout.visible, `the readout shows as text beside a picture of its own size: ${JSON.stringify(layout.readout)}`);
    await page.close();
  });

  await test('phone: holding "Forward" moves the world, as the up arrow in quarn-sim', async () => {
    const {page, cdp, close} = await openPhoneGame(kPortrait);
    await stopTicking(page);
    await keepFrame(page, 'still');
    await touch(page, cdp, 'touchStart', [await fingerOn(page, 'Forward', 1)]);
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Up\n', 'Forward held');
    assert.ok(await changedSince(page, 'still') > 10000, 'the world did not move');
    await touch(page, cdp, 'touchEnd');
    await close();
  });

  await test('phone: two fingers on "Forward" and "Left" both act: the heading changes and the tank moves', async () => {
    const {page, cdp, close} = await openPhoneGame(kLandscape);
    await stopTicking(page);
    await touch(page, cdp, 'touchStart', [await fingerOn(page, 'Forward', 1), await fingerOn(page, 'Left', 2)]);
    await runTicks(page, kTicks);
    await expectFrame(page, '1 down Up\n1 down Left\n', 'Forward and Left held');
    // Either key alone makes another frame.
    for (const alone of ['1 down Up\n', '1 down Left\n']) {
      const {differing} = await compareFrame(page, simulate(gameFolder, alone).png);
      assert.ok(differing > 0, `the frame is that of ${alone.trim()} alone`);
    }
    await touch(page, cdp, 'touchEnd');
    await close();
  });

  await test('phone: a finger that slides off "Forward" lets go, and the tank coasts to a stop', async () => {
    const held = 10, coasting = 110;
    const {page, cdp, close} = await openPhoneGame(kPortrait);
    await stopTicking(page);
    const finger = await fingerOn(page, 'Forward', 1);
    await touch(page, cdp, 'touchStart', [finger]);
    await runTicks(page, held);
    // Up onto the picture, the finger still down.
    await touch(page, cdp, 'touchMove', [{...finger, y: finger.y - 40}]);
    await touch(page, cdp, 'touchMove', [{x: kPortrait.width / 2, y: 100, id: 1}]);
    await runTicks(page, coasting);
    const {png} = simulate(gameFolder, `1 down Up\n${held + 1} up Up\n`, held + coasting);
    const {differing, examples} = await compareFrame(page, png);
    assert.ok(differing === 0, `${differing} pixels differ from quarn-sim's frame ${held + coasting}: ${examples.join('; ')}`);
    await keepFrame(page, 'stopped');
    await runTicks(page, 30);
    const moved = await changedSince(page, 'stopped');
    assert.ok(moved === 0, `the tank still moves: ${moved} pixels changed`);
    await touch(page, cdp, 'touchEnd');
    await close();
  });

  await test('phone: touchcancel lets go of every control; a key held by touch and keyboard stays down until both let go', async () => {
    const {page, cdp, close} = await openPhoneGame(kPortrait);
    await stopTicking(page);
    await touch(page, cdp, 'touchStart', [await fingerOn(page, 'Fire', 1), await fingerOn(page, 'Turret left', 2)]);
    await runTicks(page, 5);
    await touch(page, cdp, 'touchCancel');
    const stillHeld = await page.evaluate(() => document.querySelectorAll('#touch-controls .held').length);
    assert.ok(stillHeld === 0, `${stillHeld} controls still show as held`);
    await touch(page, cdp, 'touchStart', [await fingerOn(page, 'Forward', 1)]);
    await page.keyboard.down('ArrowUp');
    await touch(page, cdp, 'touchEnd');  // the keyboard still holds Up
    await runTicks(page, kTicks - 5);
    await page.keyboard.up('ArrowUp');
    await expectFrame(page, '1 down S\n1 down A\n6 up S\n6 up A\n6 down Up\n', 'after the cancel, Up held by the keyboard');
    await close();
  });

  await test('phone: the page neither scrolls nor zooms, nor selects text or opens a menu on a long press', async () => {
    const {page, cdp, close} = await openPhoneGame(kPortrait);
    await stopTicking(page);
    const centre = {x: kPortrait.width / 2, y: 150};
    // A swipe up and down the picture and the controls, a pinch outwards, a double tap.
    for (const [from, to] of [[centre.y, 40], [600, 770], [780, 300]]) {
      await touch(page, cdp, 'touchStart', [{x: centre.x, y: from, id: 1}]);
      for (let step = 1; step <= 5; ++step)
        await touch(page, cdp, 'touchMove', [{x: centre.x, y: from + ((to - from) * step) / 5, id: 1}]);
      await touch(page, cdp, 'touchEnd');
    }
    await touch(page, cdp, 'touchStart', [{x: centre.x - 10, y: centre.y, id: 1}, {x: centre.x + 10, y: centre.y, id: 2}]);
    for (let step = 1; step <= 5; ++step) {
      await touch(page, cdp, 'touchMove', [{x: centre.x - 10 - step * 25, y: centre.y, id: 1},
                                           {x: centre.x + 10 + step * 25, y: centre.y, id: 2}]);
    }
    await touch(page, cdp, 'touchEnd');
    for (let tap = 0; tap < 2; ++tap) {
      await touch(page, cdp, 'touchStart', [{...centre, id: 1}]);
      await touch(page, cdp, 'touchEnd');
    }
    await animationFrames(page, 30);  // a zoom would animate in these
    const still = await page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
      document.querySelector('#touch-controls button').dispatchEvent(menu);
      return {scrollX, scrollY, scale: visualViewport.scale, offsetLeft: visualViewport.offsetLeft,
              offsetTop: visualViewport.offsetTop, menuPrevented: menu.defaultPrevented,
              selectable: getComputedStyle(document.body).userSelect};
    });
    assert.ok(still.scrollX === 0 && still.scrollY === 0 && still.scale === 1 && still.offsetLeft === 0 &&
           still.offsetTop === 0 && still.menuPrevented && still.selectable === 'none', JSON.stringify(still));
    await close();
  });

  await test('phone: a game pad hides the touch controls, and the next touch shows them again', async () => {
    const {page, cdp, close} = await openPhoneGame(kLandscape);
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
    const withPad = await pageLayout(page);
    assert.ok(shown(withPad).length === 0, `showing with a pad: ${shown(withPad).join(', ')}`);
    assert.ok(withPad.canvas.height === kLandscape.height, `the picture with a pad: ${JSON.stringify(withPad.canvas)}`);
    await touch(page, cdp, 'touchStart', [{x: kLandscape.width / 2, y: 200, id: 1}]);
    await touch(page, cdp, 'touchEnd');
    const touched = await pageLayout(page);
    assert.ok(shown(touched).length === kTouchLabels.length, `showing after a touch: ${shown(touched).join(', ')}`);
    await close();
  });

  await test('phone: full screen locks landscape; the screen stays on while the game runs and not while hidden', async () => {
    const {page, close} = await openPhoneGame(kPortrait, () => {
      window.screenLog = [];
      const log = (entry) => window.screenLog.push(entry);
      screen.orientation.lock = async (orientation) => log(`lock ${orientation}`);
      Object.defineProperty(navigator, 'wakeLock', {value: {request: async (type) => {
        log(`wake lock ${type}`);
        const lock = new EventTarget();
        lock.release = async () => {
          log('wake lock released');
          lock.dispatchEvent(new Event('release'));
        };
        return lock;
      }}});
      window.testHidden = false;
      Object.defineProperty(document, 'hidden', {get: () => window.testHidden});
    });
    const screenLog = () => page.evaluate(() => window.screenLog);
    // Waits until the page has made `count` screen calls.
    const waitForCalls = async (count, what) => {
      await page.waitForFunction((n) => window.screenLog.length >= n, count, {timeout: 10000})
          .catch(async () => assert.fail(`${what}: screen calls: ${(await screenLog()).join(', ')}`));
    };
    const setHidden = (hidden) => page.evaluate((value) => {
      window.testHidden = value;
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await waitForCalls(1, 'the game started');
    await setHidden(true);
    await waitForCalls(2, 'the page hidden');
    await setHidden(false);
    await waitForCalls(3, 'the page shown again');
    await page.click('#fullscreen');
    await page.waitForFunction(() => window.screenLog.includes('lock landscape'), null, {timeout: 5000});
    const log = await screenLog();
    assert.ok(JSON.stringify(log) === JSON.stringify(['wake lock screen', 'wake lock released', 'wake lock screen', 'lock landscape']),
           `screen calls: ${log.join(', ')}`);
    await close();
  });

  // ---- the installable web app

  await test('Chromium finds the page installable; the manifest names Quarn and its icons of 192 and 512 px', async () => {
    const {page} = await openGame();
    const cdp = await context.newCDPSession(page);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.ok(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
    const {errors: manifestErrors} = await cdp.send('Page.getAppManifest');
    assert.ok(manifestErrors.length === 0, `manifest errors: ${JSON.stringify(manifestErrors)}`);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const json = await (await fetch(link.href)).json();
      const icons = await Promise.all(json.icons.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        return `${icon.sizes} ${icon.type} drawn ${bitmap.width}x${bitmap.height}`;
      }));
      return {name: json.name, display: json.display, icons};
    });
    assert.ok(manifest.name === 'Quarn' && ['fullscreen', 'standalone'].includes(manifest.display), JSON.stringify(manifest));
    assert.ok(JSON.stringify(manifest.icons) === JSON.stringify(['192x192 image/png drawn 192x192', '512x512 image/png drawn 512x512']),
           `icons: ${manifest.icons.join('; ')}`);
    await page.close();
  });

  // The cache names and their files, as the page's origin sees them.
  const siteCaches = (page) => page.evaluate(async () => {
    const found = {};
    for (const name of await caches.keys())
      found[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
    return found;
  });
  const workerStates = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return JSON.stringify(registration && Object.fromEntries(['installing', 'waiting', 'active'].map((role) => [role, registration[role]?.state])));
  });
  const kNewBuildWaitMs = 180000;
  const waitForWorker = (page) => page.evaluate(async () => {
    await window.quarn.serviceWorker;
    await navigator.serviceWorker.ready;
  });

  await test('the service worker keeps exactly the site\'s files, and nothing of a game folder the player opens', async () => {
    const {page} = await openGame();
    await waitForWorker(page);
    await page.setInputFiles('#folder', gameFolder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    const cached = await siteCaches(page);
    const siteFiles = readdirSync(site).filter((name) => name !== 'service-worker.js').sort();
    const names = Object.keys(cached);
    assert.ok(names.length === 1 && /^quarn-[0-9a-f]{16}$/.test(names[0]), `caches: ${names.join(', ')}`);
    assert.ok(JSON.stringify(cached[names[0]]) === JSON.stringify(siteFiles),
           `cached: ${cached[names[0]].join(', ')}; the site: ${siteFiles.join(', ')}`);
    await page.close();
  });

  await test('phone: after a first visit the page reloaded with the network off starts the game', async () => {
    const own = await startServer();  // stopped below: the network is gone for its site
    try {
      const {page, phone, close} = await openPhoneGame(kPortrait, undefined, own.url);
      await waitForWorker(page);
      await stopProcess(own.server);
      await phone.setOffline(true);
      await page.reload();
      const started = await page.evaluate(() => window.quarn.started);
      assert.ok(started === true, `the game did not start offline: ${await page.evaluate(() => window.quarn.report)}`);
      await runTicks(page, kTicks);
      await expectFrame(page, '', 'offline');
      await close();
    } finally {
      await stopProcess(own.server);
    }
  });

  await test('a new build replaces the whole cache at once, after the page has loaded the old one whole', async () => {
    // A copy of the site, then a new build of it: page.js changed, its worker made anew.
    const copy = join(work, 'site-copy');
    cpSync(site, copy, {recursive: true});
    const own = await startServer(copy);
    try {
      const {page, close} = await openPhoneGame(kPortrait, undefined, own.url);
      await waitForWorker(page);
      const [oldCache] = Object.keys(await siteCaches(page));
      writeFileSync(join(copy, 'page.js'), `${readFileSync(join(copy, 'page.js'), 'utf8')}window.quarnNewBuild = true;\n`);
      const files = readdirSync(copy).filter((name) => name !== 'service-worker.js');
      execFileSync('cmake', [`-DSITE_DIR=${copy}`, `-DTEMPLATE=${join(sourceRoot, 'homes/web/service_worker.js.in')}`,
                             `-DFILES=${files.join(';')}`, '-P', join(sourceRoot, 'homes/web/make_service_worker.cmake')]);
      // The old build serves this load whole; the new one takes over once it has.
      await page.reload();
      assert.ok(await page.evaluate(() => window.quarn.started) === true, 'the old build did not start');
      assert.ok(await page.evaluate(() => window.quarnNewBuild) === undefined, 'new JavaScript while the old build serves');
      // The reload makes the browser look for a new build, but Chromium puts that off
      // while a busy page runs in its first minute, so this waits for the outcome.
      // Polled until then: the caches as the page sees them, every quarter second.
      let cached = {};
      for (const start = performance.now(); performance.now() - start < kNewBuildWaitMs; await page.waitForTimeout(250)) {
        cached = await siteCaches(page);
        if (Object.keys(cached).length === 1 && !cached[oldCache]) break;
      }
      assert.ok(JSON.stringify(Object.values(cached)) === JSON.stringify([files.sort()]),
             `after ${kNewBuildWaitMs / 1000} s, the caches: ${JSON.stringify(cached)}; the workers: ${await workerStates(page)}`);
      await page.reload();
      assert.ok(await page.evaluate(() => window.quarn.started) === true, 'the new build did not start');
      assert.ok(await page.evaluate(() => window.quarnNewBuild) === true, 'the new build\'s JavaScript did not load');
      await close();
    } finally {
      await stopProcess(own.server);
    }
  });

  await test('a worker whose files are not those of its build keeps nothing', async () => {
    // page.js of another build beside this build's worker, as when a build lands while
    // the worker fills its cache.
    const copy = join(work, 'site-mixed');
    cpSync(site, copy, {recursive: true});
    writeFileSync(join(copy, 'page.js'), `${readFileSync(join(copy, 'page.js'), 'utf8')}// another build\n`);
    const own = await startServer(copy);
    try {
      const {page, started, close} = await openPhoneGame(kPortrait, undefined, own.url);
      assert.ok(started === true, 'the game did not start from the network');
      const outcome = await page.evaluate(async () => {
        const registration = await window.quarn.serviceWorker;
        // A worker whose install failed leaves the registration, maybe already.
        const worker = registration.installing || registration.waiting || registration.active;
        const settled = () => !worker || ['redundant', 'activated'].includes(worker.state);
        if (!settled()) {
          await new Promise((done) => worker.addEventListener('statechange', () => { if (settled()) done(); }));
        }
        return {state: worker ? worker.state : 'gone', registered: Boolean(await navigator.serviceWorker.getRegistration()),
                caches: await caches.keys()};
      });
      assert.ok(['redundant', 'gone'].includes(outcome.state) && !outcome.registered && outcome.caches.length === 0,
             `the worker: ${JSON.stringify(outcome)}`);
      await close();
    } finally {
      await stopProcess(own.server);
    }
  });

  await test('a game folder with problems shows the level checker\'s whole report on the page', async () => {
    const folder = join(work, 'problems');
    cpSync(gameFolder, folder, {recursive: true});
    appendFileSync(join(folder, 'levels', 'test.ini'), 'xuu3=1\r\n');  // a key the game never reads
    rmSync(join(folder, 'gfx', 'hd', 'dach1.bmp'));
    const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8'});
    const expected = native.stdout.trimEnd().split('\n');
    assert.ok(native.status === 1 && expected.length === 3 && expected[2] === '2 problems',
           `quarn-level (${native.status}): ${native.stdout}${native.stderr}`);
    const {page} = await openGame();
    await page.setInputFiles('#folder', folder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2);
    const shown = () => page.evaluate(() => ({
      lines: [...document.querySelectorAll('#problems-list li, #problems-count')].map((e) => e.textContent),
      visible: !document.getElementById('problems').hidden,
    }));
    const before = await shown();
    assert.ok(before.visible, 'no list of problems on the page');
    assert.ok(JSON.stringify(before.lines) === JSON.stringify(expected),
           `the page lists ${JSON.stringify(before.lines)}, quarn-level ${JSON.stringify(expected)}`);
    await page.evaluate(() => document.getElementById('problems-close').click());
    assert.ok(!(await shown()).visible, 'the list of problems does not close');
    await page.close();
  });

  for (const [name, write] of [['100,000 floor tiles out of range', writeTilesOutOfRange],
                               ['a million keys the game never reads', writeUnreadKeys]]) {
    await test(`a game folder whose level has ${name} shows the checker's count and starts with the game's message`, async () => {
      const folder = write(gameFolder, join(work, name.replace(/\W+/g, '-')));
      const native = spawnSync(levelTool, ['check', folder], {encoding: 'utf8', maxBuffer: 1 << 30});
      const expected = native.stdout.trimEnd().split('\n');
      assert.ok(native.status === 1, `quarn-level (${native.status}): ${native.stderr}`);
      // The game's message, as quarn-sim reports it: at start-up, or from the first tick.
      const report = spawnSync(sim, ['--data', folder, '--ticks', '1'], {encoding: 'utf8'}).stderr.trim().split('\n')[0] || null;
      const {page, errors} = await openGame();
      await page.setInputFiles('#folder', folder);
      // A million problems take the checker many seconds, more on a busy machine.
      const kMinutes = {timeout: 10 * 60000};
      await page.waitForFunction(() => window.quarn.gamesStarted === 2, null, kMinutes);
      if (report) await page.waitForFunction(() => window.quarn.report !== null, null, kMinutes);
      const shown = await page.evaluate(() => ({
        count: document.getElementById('problems-count').textContent,
        lines: window.quarn.problems.length,
        first: document.querySelector('#problems-list li')?.textContent,
        visible: !document.getElementById('problems').hidden,
        report: window.quarn.report,
      }));
      assert.ok(shown.visible && shown.count === expected.at(-1) && shown.lines === expected.length &&
                shown.first === expected[0],
                `the page shows ${JSON.stringify(shown)}, quarn-level ${expected.length} lines, ` +
                `${JSON.stringify(expected[0])} … ${JSON.stringify(expected.at(-1))}`);
      assert.ok(shown.report === report, `the page reports ${JSON.stringify(shown.report)}, quarn-sim ${JSON.stringify(report)}`);
      const exceptions = errors.filter((error) => error !== report);
      assert.ok(exceptions.length === 0, `console errors: ${exceptions.join(' | ')}`);
      await page.close();
      rmSync(folder, {recursive: true, force: true});
    });
  }

  // Many problems: a key the game never reads on each of 60 lines.
  const manyProblems = join(work, 'many-problems');
  cpSync(gameFolder, manyProblems, {recursive: true});
  appendFileSync(join(manyProblems, 'levels', 'test.ini'),
                 Array.from({length: 60}, (_, i) => `xuu${i}=1\r\n`).join(''));
  for (const [where, viewport] of [['phone portrait', kPortrait], ['phone landscape', kLandscape],
                                   ['desktop portrait', {width: 500, height: 700}]]) {
    await test(`${where}: a long list of problems fits the page and scrolls to its last line`, async () => {
      const phone = where.startsWith('phone');
      const {page, close} = phone ? await openPhoneGame(viewport) : await openGame();
      if (!phone) await page.setViewportSize(viewport);
      await page.setInputFiles('#folder', manyProblems);
      await page.waitForFunction(() => window.quarn.gamesStarted === 2);
      const list = await page.evaluate(() => {
        const box = document.getElementById('problems');
        const before = box.getBoundingClientRect();
        const overflows = box.scrollHeight > box.clientHeight;
        box.scrollTop = box.scrollHeight;
        const last = document.querySelector('#problems-count').getBoundingClientRect();
        const after = box.getBoundingClientRect();
        return {items: document.querySelectorAll('#problems-list li').length, overflows, scrollTop: box.scrollTop,
                box: {left: before.left, top: before.top, right: before.right, bottom: before.bottom},
                lastInBox: last.top >= after.top && last.bottom <= after.bottom + 1};
      });
      const {box} = list;
      assert.ok(list.items >= 60, `${list.items} problems listed`);
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height,
             `the list is not within the page of ${viewport.width}x${viewport.height}: ${JSON.stringify(list)}`);
      assert.ok(list.overflows && list.scrollTop > 0 && list.lastInBox, `the list does not scroll to its end: ${JSON.stringify(list)}`);
      await (close ? close() : page.close());
    });
  }

  // ---- the same checks in each of Debian's three engines, each through its own driver

  // The site with a script ahead of the page's own that keeps its console errors, for
  // the engine whose driver cannot read its console; its worker made for its files.
  const hookedSite = join(work, 'site-hooked');
  cpSync(site, hookedSite, {recursive: true});
  writeFileSync(join(hookedSite, 'test-hook.js'), consoleHook);
  const indexHtml = join(hookedSite, 'index.html');
  writeFileSync(indexHtml, readFileSync(indexHtml, 'utf8').replace('<head>', '<head>\n  <script src="test-hook.js"></script>'));
  execFileSync('cmake', [`-DSITE_DIR=${hookedSite}`, `-DTEMPLATE=${join(sourceRoot, 'homes/web/service_worker.js.in')}`,
                         `-DFILES=${readdirSync(hookedSite).filter((name) => name !== 'service-worker.js').join(';')}`,
                         '-P', join(sourceRoot, 'homes/web/make_service_worker.cmake')]);

  for (const engine of options.engines.split(',')) {
    await test(engine, async (t) => {
      const engineStart = performance.now();
      t.diagnostic(`engine: ${engineVersion(engine)}`);
      await engineChecks(engine, hookedSite, (...args) => t.test(...args));
      t.diagnostic(`${engine}'s checks took ${Math.round((performance.now() - engineStart) / 1000)} s`);
    });
  }
} finally {
  await context.close();
  await phoneBrowser.close();
  await stopProcess(server);
  rmSync(work, {recursive: true, force: true});
}
