// The city editor on the full-capacity city (100,000 floor tiles, 2,000 buildings)
// in Debian's headless Chromium: the time to open it against the game page's own
// start-up on the same folder, the map's frames while it pans and zooms, and a
// building dragged with the whole city in view; a field edit on it, and opening it with
// every floor tile's picture out of range (100,000 problems).
// Prints the figures; bench/README.md keeps them. A benchmark, not a test: it fails
// only when something does not run at all.
//
// Usage: node bench/editor_bench.mjs --site DIR --city DIR [--runs N]
//   --site: the built site (build-web/site); --city: the full-capacity game folder
//   (quarn-artgen --stress --out DIR); --runs: openings of each (3).

import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
// The driver is the browser tests' (tests/web: its package.json pins it).
import {chromium} from '../tests/web/harness/drivers.mjs';
import {readOptions} from '../tests/web/harness/options.mjs';
import {serveFolder, stopProcess} from '../tests/web/harness/processes.mjs';
import {writeTilesOutOfRange} from '../tests/web/harness/big_levels.mjs';

const options = readOptions({
  options: {site: {type: 'string'}, city: {type: 'string'}, runs: {type: 'string', default: '3'}},
  required: ['site', 'city'],
  usage: 'node bench/editor_bench.mjs --site DIR --city DIR [--runs N]',
});
const site = resolve(options.site), cityFolder = resolve(options.city);
const runs = Number(options.runs);
const {server, url: siteUrl} = await serveFolder(site);
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', headless: true,
                                       args: ['--headless', '--no-sandbox', '--disable-gpu']});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

try {
  // Each opening in a context of its own, so that no page before it leaves memory to
  // collect in the same renderer.
  const newPage = async () => (await browser.newContext({viewport: {width: 1280, height: 800}})).newPage();
  // The game's own start-up on the folder, from choosing it to the game ticking (the
  // page checks a folder of the player's before it starts, as the editor does).
  async function openInGame() {
    const page = await newPage();
    await page.goto(`${siteUrl}index.html`);
    await page.evaluate(() => window.quarn.started);
    const start = Date.now();
    await page.setInputFiles('#folder', cityFolder);
    await page.waitForFunction(() => window.quarn.gamesStarted === 2, null, {timeout: 600000});
    const ms = Date.now() - start;
    await page.context().close();
    return ms;
  }

  // The editor, from choosing the folder to the city's map and report shown.
  async function openInEditor() {
    const page = await newPage();
    await page.goto(`${siteUrl}editor.html`);
    // The bundled city shown, its map and report too, as the game page's bundled game ticks.
    await page.evaluate(() => window.editor.ready);
    await page.waitForFunction(() => window.editor.checks >= 1 && window.editor.mapFrames >= 1);
    const start = Date.now();
    await page.setInputFiles('#folder', cityFolder);
    await page.waitForFunction(() => window.editor.opened === 2 && window.editor.checks >= 2, null, {timeout: 600000});
    // The map asked for its frame as the city opened: the next animation frame draws it.
    await page.evaluate(() => new Promise(requestAnimationFrame));
    return {ms: Date.now() - start, page};
  }

  // Taken in turns, so that a change in the machine's load falls on both alike.
  const gameMs = [], editorMs = [];
  let page = null;
  for (let run = 0; run < runs; ++run) {
    gameMs.push(await openInGame());
    if (page) await page.context().close();
    const opened = await openInEditor();
    editorMs.push(opened.ms);
    page = opened.page;
  }

  // Pans and zooms for two seconds at each of two zooms, one frame after another,
  // as a drag and a wheel do: the whole city in view, then a close view of a part.
  const fitted = await page.evaluate(() => ({...window.editor.view}));
  const frames = await page.evaluate(async () => {
    const map = document.getElementById('map');
    const rect = map.getBoundingClientRect();
    const results = {};
    for (const [name, factor] of [['whole city', 1], ['close view', 40]]) {
      const {view} = window.editor;
      view.zoom *= factor;
      const times = [];
      let last = performance.now();
      const until = last + 2000;
      let frame = 0;
      await new Promise((done) => {
        const step = (now) => {
          times.push(now - last);
          last = now;
          if (now >= until) return done();
          frame += 1;
          const x = rect.left + rect.width / 2 + Math.sin(frame / 10) * 200;
          const y = rect.top + rect.height / 2 + Math.cos(frame / 10) * 150;
          map.dispatchEvent(new WheelEvent('wheel', {clientX: x, clientY: y, deltaY: Math.sin(frame / 7) * 40, cancelable: true}));
          view.x += Math.cos(frame / 13) * 20 / view.zoom;
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      });
      results[name] = times.slice(2);
    }
    return results;
  });

  // Drags a building with the whole city in view, one move after another as a hand
  // makes them: the building is picked in a closer view, where it is big enough to
  // take hold of, and the view is fitted to the city again; a click selects it.
  const target = await page.evaluate(async (fit) => {
    const {view} = window.editor;
    const map = document.getElementById('map');
    view.zoom = fit.zoom * 6;
    view.x = fit.x + map.clientWidth / 2 / fit.zoom - map.clientWidth / 2 / view.zoom;
    view.y = fit.y + map.clientHeight / 2 / fit.zoom - map.clientHeight / 2 / view.zoom;
    const building = window.editor.pickBuilding();
    Object.assign(view, fit);
    const rect = map.getBoundingClientRect();
    const x = building.x + building.w / 2, y = building.y + building.h / 2;
    window.dragFrames = [];
    let last = performance.now();
    const step = (now) => {
      window.dragFrames.push(now - last);
      last = now;
      if (window.dragFrames !== null) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    return {x: rect.left + (x - view.x) * view.zoom, y: rect.top + (y - view.y) * view.zoom};
  }, fitted);
  const kMoves = 60;
  await page.mouse.click(target.x, target.y);  // a drag moves only the selection
  await page.mouse.move(target.x, target.y);
  await page.mouse.down();
  const dragStart = Date.now();
  for (let move = 1; move <= kMoves; ++move) await page.mouse.move(target.x + move * 3, target.y + move * 2);
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const dragMs = Date.now() - dragStart;
  const dragFrames = await page.evaluate(() => window.dragFrames.slice(2));
  await page.mouse.up();
  await page.evaluate(() => { window.dragFrames = null; });

  // A field edit on the full city: from leaving the field to the edit shown (the
  // change made and the next frame drawn), and to the checker's report on it; the
  // longest main-thread task meanwhile (Chromium's long tasks, over 50 ms).
  await page.keyboard.press('Escape');  // the city's fields, after the drag's building
  await page.waitForFunction(() => window.editor.selection.kind === 0 &&
                                   window.editor.lastCheckedChange === window.editor.changes);
  const edits = [];
  for (const [run, colour] of ['clRed', 'clBlue', 'clRed', 'clBlue', 'clRed'].entries()) {
    edits.push(await page.evaluate(async ({colour, run}) => {
      const tasks = [];
      const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries().map((e) => e.duration)));
      observer.observe({type: 'longtask'});
      const input = document.getElementById('field-GF');
      const changes = window.editor.changes;
      const start = performance.now();
      input.value = colour;
      input.dispatchEvent(new Event('change'));
      while (window.editor.changes === changes) await new Promise(requestAnimationFrame);
      await new Promise(requestAnimationFrame);
      const shown = performance.now() - start;
      while (window.editor.lastCheckedChange !== window.editor.changes) await new Promise(requestAnimationFrame);
      const checked = performance.now() - start;
      await new Promise((done) => setTimeout(done, 100));
      observer.disconnect();
      return {shown, checked, longest: tasks.reduce((a, b) => Math.max(a, b), 0), run};
    }, {colour, run}));
  }

  // Opening the full city with every floor tile's picture out of range: 100,000 problems.
  const problemsFolder = writeTilesOutOfRange(cityFolder, join(mkdtempSync(join(tmpdir(), 'quarn-bench-')), 'problems'));
  const problemOpenings = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const fresh = await newPage();
      await fresh.goto(`${siteUrl}editor.html`);
      await fresh.evaluate(() => window.editor.ready);
      await fresh.waitForFunction(() => window.editor.checks >= 1 && window.editor.mapFrames >= 1);
      await fresh.evaluate(() => {
        window.benchTasks = [];
        new PerformanceObserver((list) => window.benchTasks.push(...list.getEntries().map((e) => e.duration)))
          .observe({type: 'longtask'});
      });
      const start = Date.now();
      await fresh.setInputFiles('#folder', problemsFolder);
      await fresh.waitForFunction(() => window.editor.opened === 2 && window.editor.checks >= 2, null, {timeout: 600000});
      await fresh.evaluate(() => new Promise(requestAnimationFrame));
      const ms = Date.now() - start;
      const {count, longest} = await fresh.evaluate(() => ({count: window.editor.problems.length,
                                                             longest: window.benchTasks.reduce((a, b) => Math.max(a, b), 0)}));
      problemOpenings.push({ms, count, longest});
      await fresh.context().close();
    }
  } finally {
    rmSync(dirname(problemsFolder), {recursive: true, force: true});
  }

  console.log(`open the full-capacity city: editor ${median(editorMs)} ms (runs ${editorMs.join(', ')}), ` +
              `the game's own start-up ${median(gameMs)} ms (runs ${gameMs.join(', ')})`);
  for (const [name, times] of Object.entries(frames)) {
    const fps = 1000 / (times.reduce((a, b) => a + b, 0) / times.length);
    console.log(`pan and zoom, ${name}: ${fps.toFixed(1)} frames a second, frame time median ` +
                `${median(times).toFixed(1)} ms, 95th percentile ${percentile(times, 0.95).toFixed(1)} ms (${times.length} frames)`);
  }
  console.log(`drag a building, whole city in view: ${(dragMs / kMoves).toFixed(1)} ms a move (${kMoves} moves), ` +
              `frame time median ${median(dragFrames).toFixed(1)} ms, 95th percentile ${percentile(dragFrames, 0.95).toFixed(1)} ms`);
  for (const {shown, checked, longest} of edits) {
    console.log(`a field edit on the full city: shown after ${shown.toFixed(0)} ms, its check after ` +
                `${checked.toFixed(0)} ms, longest task ${longest.toFixed(0)} ms`);
  }
  for (const {ms, count, longest} of problemOpenings) {
    console.log(`open the full city with ${count} problems: ${ms} ms, longest task ${longest.toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  await stopProcess(server);
}
