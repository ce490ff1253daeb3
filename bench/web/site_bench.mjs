// The site measured in Debian's three browser engines: Chromium (playwright-core),
// Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKitGTK's MiniBrowser
// (selenium-webdriver and WebKitWebDriver, on an Xvfb screen of its own). Prints, for
// each engine at 1280x800:
//   - the first picture: ms from navigation to the first frame shown, median of the
//     runs, each in a fresh profile (no cache, no service worker);
//   - ms per animation frame spent in the game, split into the tick and the present
//     (the present: widening and putting the frame, or uploading it to WebGL);
//   - animation frames a second, with the tank circling and firing;
//   - the tick alone, the mean of 3000 fixed-time ticks after 12000 in each run's page,
//     the best of the runs, against the same ticks run natively by quarn-sim when --sim
//     is given (its best of five);
// and Chromium's first picture and frame rate with its CPU slowed four times.
// With --perf, Linux perf records the whole machine while the frames are counted, for
// the game and for the engine alone, and the CPU each thread (by name) and library
// took is printed: where an engine's frame time goes outside the page's script.
// A benchmark, not a test: it prints what it measures and judges nothing.
//
// Usage: node bench/web/site_bench.mjs --site DIR [--sim PATH --game DIR]
//          [--runs N] [--engines chromium,firefox,webkit,chromium-slow] [--present 2d|webgl]
//          [--perf]
// --perf needs perf from linux-perf and the right to record every process (root).
// --present chooses the page's present: the 2D canvas (the default) or WebGL, where the
// engine has it.
// packaging/build-web bench builds the site and runs it with the right options.

import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {availableParallelism, tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {performance} from 'node:perf_hooks';
import {chromium} from 'playwright-core';
import puppeteer from 'puppeteer-core';
import {Builder, Key} from 'selenium-webdriver';
import {parseOptions, serveFolder} from '../../tests/web/harness.mjs';

const options = parseOptions(['site'],
                             'node site_bench.mjs --site DIR [--sim PATH --game DIR] [--runs N] [--engines LIST] [--present 2d|webgl] [--perf]');
const site = resolve(options.site);
const runs = Number(options.runs || 5);
const recordPerf = 'perf' in options;
const engines = (options.engines || 'chromium,firefox,webkit,chromium-slow').split(',');
const kViewport = {width: 1280, height: 800};
const kFrameSeconds = 5;         // animation frames counted for this long
const kWarmTicks = 12000, kTicks = 3000;
const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const work = mkdtempSync(join(tmpdir(), 'quarn-site-bench-'));

// ---- what is measured in the page, the same in every engine (expressions evaluated there)

const kWaitFirstPicture = `new Promise((done, fail) => {
  const look = () => {
    if (window.quarn && window.quarn.report) fail(new Error(window.quarn.report));
    else if (window.quarn && window.quarn.firstPictureMs !== null)
      done({firstPictureMs: window.quarn.firstPictureMs, timings: window.quarn.timings, present: window.quarn.present()});
    else setTimeout(look, 10);
  };
  look();
})`;

// Frames a second and the game's time per frame, over kFrameSeconds.
const kMeasureFrames = `new Promise((done) => {
  window.quarn.takeFrameTimes();
  let frames = 0;
  const start = performance.now();
  const frame = () => {
    ++frames;
    const ms = performance.now() - start;
    if (ms < ${kFrameSeconds * 1000}) requestAnimationFrame(frame);
    else done({fps: frames * 1000 / ms, focused: document.hasFocus(), width: innerWidth, height: innerHeight,
               ...window.quarn.takeFrameTimes()});
  };
  requestAnimationFrame(frame);
})`;

// The engine alone, for comparison: the game stopped, a canvas of the game's size of
// our own over the page, scaled as the page scales the game's, cleared to a new colour
// every animation frame through the same kind of context as the game's present.
const kMeasureEngineAlone = `new Promise((done) => {
  window.quarn.runTicks(0);
  const canvas = document.createElement('canvas');
  canvas.width = 640;
  canvas.height = 480;
  canvas.style.cssText = 'position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; image-rendering: pixelated';
  document.body.append(canvas);
  const gl = window.quarn.present() === 'webgl' ? canvas.getContext('webgl', {alpha: false, antialias: false}) : null;
  const context = gl ? null : canvas.getContext('2d', {alpha: false});
  let frames = 0;
  const start = performance.now();
  const frame = () => {
    ++frames;
    const shade = (frames % 64) / 64;
    if (gl) {
      gl.clearColor(shade, 0.5, 0.25, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    } else {
      context.fillStyle = 'rgb(' + Math.round(shade * 255) + ', 128, 64)';
      context.fillRect(0, 0, 640, 480);
    }
    const ms = performance.now() - start;
    if (ms < ${kFrameSeconds * 1000}) requestAnimationFrame(frame);
    else {
      canvas.remove();
      done(frames * 1000 / ms);
    }
  };
  requestAnimationFrame(frame);
})`;

// Stops the page's own animation-frame ticks for good.
const kStopTicking = 'window.quarn.runTicks(0)';

// The tick alone: after ticks enough for the engine to have compiled the game at its
// best, the mean of the ticks that quarn-sim times. Chromium's and Firefox's ticks
// settle after 1200 to 1800; WebKitGTK's after 3000 to 7200, as its optimising
// compiler takes seconds in the background (on the other CPUs: the warm-up runs before
// the browser is held to one).
const kWarmUp = `window.quarn.runTicks(${kWarmTicks})`;
const kMeasureTick = `window.quarn.runTicks(${kTicks}) / ${kTicks}`;

function freePort() {
  return new Promise((resolvePort) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

// An Xvfb screen whose number the server chooses.
function startXvfb() {
  return new Promise((resolveX, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (data) => resolveX({xvfb, display: `:${String(data).trim()}`}));
  });
}

// Waits until a local port accepts connections.
async function portOpen(port) {
  for (let attempt = 0; attempt < 600; ++attempt) {
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`nothing listens on port ${port}`);
}

// ---- the engines: each opens a fresh page at 1280x800 and can evaluate an
// expression in it, hold keys, and close.

const kHeld = ['ArrowUp', 'ArrowLeft', 's'];  // circling the start crossing and firing

// Each run's context opens a window of its own, and Chromium loads the address bar's
// drop-down of every new window in a renderer of its own (a WebUI page), which took
// 500 to 650 ms of CPU, nearly one of this machine's two cores, while the site
// started. A player's page opens in a window that did so long before: with these
// features off, the window's own start stays out of the site's figures.
const kChromiumWindowUi = ['PreloadTopChromeWebUI', 'WebUIOmniboxPopup', 'WebUIOmniboxFullPopup',
                           'WebUIOmniboxAimPopup'];
const kChromiumArgs = ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--no-first-run'];

// Chromium reads only the last --disable-features, and Playwright passes one of its
// own: the browser starts with one merged list in place of Playwright's, its
// features and the window's.
async function launchChromium() {
  const options = {executablePath: '/usr/bin/chromium', headless: true, args: kChromiumArgs};
  const probe = await chromium.launchServer(options);
  const defaults = probe.process().spawnargs.filter((arg) => arg.startsWith('--disable-features='));
  await probe.close();
  const features = [...defaults.flatMap((arg) => arg.split('=')[1].split(',')), ...kChromiumWindowUi];
  return chromium.launch({...options, ignoreDefaultArgs: defaults,
                          args: [...kChromiumArgs, `--disable-features=${features.join(',')}`]});
}

async function chromiumEngine(slowdown = 1) {
  const browser = await launchChromium();
  return {
    name: slowdown === 1 ? 'Chromium' : `Chromium, CPU slowed ${slowdown}x`,
    version: browser.version(),
    async open(url) {
      const context = await browser.newContext({viewport: kViewport});
      const page = await context.newPage();
      if (slowdown !== 1) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
      }
      await page.goto(url);
      return {
        evaluate: (expression) => page.evaluate(expression),
        async holdKeys() {
          await page.bringToFront();
          for (const key of kHeld) await page.keyboard.down(key);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function firefoxEngine() {
  const profiles = mkdtempSync(join(work, 'firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, protocol: 'webDriverBiDi',
    userDataDir: profiles, defaultViewport: kViewport,
  });
  return {
    name: 'Firefox',
    version: await browser.version(),
    async open(url) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(kViewport);
      await page.goto(url);
      return {
        evaluate: (expression) => page.evaluate(expression),
        async holdKeys() {
          await page.bringToFront();
          for (const key of kHeld) await page.keyboard.down(key);
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function webkitEngine() {
  const {xvfb, display} = await startXvfb();
  const port = await freePort();
  const driverService = spawn('WebKitWebDriver', [`--port=${port}`], {
    // A language the page knows: WebKit passes a bare "C" locale on as the language.
    stdio: 'ignore', env: {...process.env, DISPLAY: display, LANG: 'en_US.UTF-8', LANGUAGE: 'en_US'},
  });
  await portOpen(port);
  const keyOf = {ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT, s: 's'};
  return {
    name: 'WebKitGTK MiniBrowser (Xvfb)',
    version: execFileSync('dpkg-query', ['-W', '-f=${Version}', 'libwebkit2gtk-4.1-0']).toString(),
    async open(url) {
      const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      }).build();
      await driver.manage().setTimeouts({script: 300000});
      // The window's size makes the page's at 1280x800.
      const outer = await driver.executeScript('return [outerWidth - innerWidth, outerHeight - innerHeight]');
      await driver.manage().window().setRect({x: 0, y: 0, width: kViewport.width + outer[0],
                                              height: kViewport.height + outer[1]});
      await driver.get(url);
      return {
        evaluate: (expression) => driver.executeScript(`return (async () => (${expression}))()`),
        async holdKeys() {
          const actions = driver.actions();
          for (const key of kHeld) actions.keyDown(keyOf[key]);
          await actions.perform();
        },
        close: () => driver.quit(),
      };
    },
    async close() {
      driverService.kill();
      xvfb.kill();
    },
  };
}

// ---- the measurements

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Evaluates a measuring expression in a page; with --perf, under a system-wide perf
// record whose report, CPU by thread name and library, goes to `profiles[name]`.
async function evaluateRecorded(page, expression, name, profiles) {
  if (!recordPerf) return page.evaluate(expression);
  const data = join(work, `${name}.perf`);
  const perf = spawn('perf', ['record', '--all-cpus', '--quiet', '--output', data], {stdio: 'ignore'});
  const exited = new Promise((done) => {
    perf.on('exit', done);
    perf.on('error', done);  // no perf: its report below says so
  });
  try {
    return await page.evaluate(expression);
  } finally {
    perf.kill('SIGINT');
    await exited;
    // Code made at run time (JavaScript, wasm, Mesa's shaders) is named by its process
    // id only; the process still runs, so its name is looked up.
    const processName = (pid) => {
      try {
        return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
      } catch {
        return 'ended';
      }
    };
    profiles[name] = execFileSync('perf', ['report', '--input', data, '--stdio', '--sort', 'comm,dso',
                                           '--percent-limit', '2'], {stdio: ['ignore', 'pipe', 'ignore']})
                       .toString().split('\n').filter((line) => line.trim() && !line.startsWith('#'))
                       .map((line) => line.replace(/\[JIT\] tid (\d+)/, (jit, pid) => `${jit} (${processName(pid)})`));
  }
}

async function measure(engine, url, withTick) {
  const firstPictures = [], ticks = [];
  let last = null;
  for (let run = 0; run < runs; ++run) {
    const page = await engine.open(url);
    last = await page.evaluate(kWaitFirstPicture);
    firstPictures.push(last.firstPictureMs);
    // The tick in every run's page. The page's own ticks stop before the keys go
    // down, so that the fixed-time ticks are quarn-sim's: a circle driven while the
    // page ticks in real time is another circle, with other walls in view.
    if (withTick) {
      await page.evaluate(kStopTicking);
      await page.holdKeys();
      await page.evaluate(kWarmUp);
      ticks.push(await onTickCpu(() => page.evaluate(kMeasureTick)));
    }
    await page.close();
  }
  // The frames, in a page of their own whose game runs on.
  const profiles = {};
  const page = await engine.open(url);
  await page.evaluate(kWaitFirstPicture);
  await page.holdKeys();
  await page.evaluate('new Promise((done) => setTimeout(done, 1000))');  // past the start
  const frames = await evaluateRecorded(page, kMeasureFrames, 'the game', profiles);
  const engineAloneFps = await evaluateRecorded(page, kMeasureEngineAlone, 'the engine alone', profiles);
  await page.close();
  return {firstPictures, present: last.present, timings: last.timings, frames, ticks, engineAloneFps, profiles};
}

// ---- the tick alone on one CPU
// This machine's CPUs do not run alike: the same quarn-sim run takes 35 to 50% longer on
// one of its two than on the other, and a process runs its ticks on whichever the
// scheduler gives it. The tick alone is therefore timed on the fastest CPU, natively and
// in every engine: quarn-sim runs held to it, and so do all the browser's processes
// while its page runs the fixed-time ticks.

const kCircling = join(work, 'circling.keys');
writeFileSync(kCircling, '1 down Up\n1 down Left\n1 down S\n');
const kAllCpus = `0-${availableParallelism() - 1}`;

// quarn-sim's ticks with the same keys on a CPU, the best of five runs: ms for count ticks.
function simMs(cpu, count) {
  let fastest = Infinity;
  for (let run = 0; run < 5; ++run) {
    const start = performance.now();
    execFileSync('taskset', ['--cpu-list', String(cpu), resolve(options.sim), '--data', resolve(options.game),
                             '--ticks', String(count), '--keys', kCircling]);
    fastest = Math.min(fastest, performance.now() - start);
  }
  return fastest;
}

// The CPU that runs quarn-sim's warm-up fastest, and each CPU's time for it.
function fastestCpu() {
  const times = Array.from({length: availableParallelism()}, (_, cpu) => simMs(cpu, kWarmTicks));
  return {cpu: times.indexOf(Math.min(...times)), times};
}

// The native tick on that CPU: quarn-sim's ticks after the warm-up, as the pages time them.
function nativeTickMs(cpu) {
  return (simMs(cpu, kWarmTicks + kTicks) - simMs(cpu, kWarmTicks)) / kTicks;
}

// This script's descendants (the browsers, their drivers and servers), by /proc.
function descendants() {
  const children = new Map();
  for (const entry of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) || []), Number(entry)]);
    } catch {
      // the process has ended
    }
  }
  const found = [];
  for (let queue = [process.pid]; queue.length > 0;) {
    const next = children.get(queue.shift()) || [];
    found.push(...next);
    queue.push(...next);
  }
  return found;
}

// Holds every thread of this script's descendants to the CPUs of a list.
function holdDescendantsTo(cpuList) {
  for (const pid of descendants()) {
    try {
      execFileSync('taskset', ['--all-tasks', '--cpu-list', '--pid', cpuList, String(pid)], {stdio: 'ignore'});
    } catch {
      // the process has ended
    }
  }
}

// Runs the ticks' measurement with the browser held to the tick's CPU, when there is one.
async function onTickCpu(measureTicks) {
  if (tickCpu === null) return measureTicks();
  holdDescendantsTo(String(tickCpu));
  try {
    return await measureTicks();
  } finally {
    holdDescendantsTo(kAllCpus);
  }
}

const makers = {
  chromium: () => chromiumEngine(),
  firefox: firefoxEngine,
  webkit: webkitEngine,
  'chromium-slow': () => chromiumEngine(4),
};

let tickCpu = null;  // the CPU the tick alone is timed on, once quarn-sim has found it
const {server, url} = await serveFolder(site);
const lines = [];
const say = (line) => {
  console.log(line);
  lines.push(line);
};
try {
  if (options.sim && options.game) {
    const fastest = fastestCpu();
    tickCpu = fastest.cpu;
    say(`quarn-sim's ${kWarmTicks} ticks on each CPU: ${fastest.times.map((ms) => `${Math.round(ms)} ms`).join(', ')}; ` +
        `the tick alone is timed on CPU ${tickCpu}`);
  }
  for (const which of engines) {
    let engine = null;
    try {
      // The CPU's speed drifts over minutes: the native tick is timed again for each engine.
      const native = tickCpu !== null && which !== 'chromium-slow' ? nativeTickMs(tickCpu) : null;
      engine = await makers[which]();
      const result = await measure(engine, options.present ? `${url}?present=${options.present}` : url,
                                   which !== 'chromium-slow');
      const {frames} = result;
      const perFrame = (ms) => (frames.frames ? ms / frames.frames : NaN);
      say(`${engine.name} ${engine.version}, present ${result.present}:`);
      say(`  first picture ${Math.round(median(result.firstPictures))} ms median of ${runs} ` +
          `(${result.firstPictures.map(Math.round).join(', ')}; last run: ${
            Object.entries(result.timings).map(([step, ms]) => `${step} ${Math.round(ms)}`).join(', ')})`);
      say(`  ${frames.fps.toFixed(1)} frames a second at ${frames.width}x${frames.height}` +
          `${frames.focused ? '' : ' (page not focused: the game paused)'}; per frame ` +
          `${perFrame(frames.gameMs - frames.presentMs).toFixed(2)} ms tick, ${perFrame(frames.presentMs).toFixed(2)} ms present`);
      say(`  the engine alone (a canvas of ours cleared every frame, the game stopped): ` +
          `${result.engineAloneFps.toFixed(1)} frames a second`);
      for (const [name, lines] of Object.entries(result.profiles)) {
        say(`  perf, the whole machine while ${name} ran (CPU by thread name and library, over 2%):`);
        for (const line of lines) say(`    ${line.trim()}`);
      }
      if (result.ticks.length > 0) {
        const tickMs = Math.min(...result.ticks);
        say(`  tick alone ${tickMs.toFixed(3)} ms best of ${result.ticks.length} pages ` +
            `(${result.ticks.map((ms) => ms.toFixed(3)).join(', ')})` +
            (native !== null ? `; quarn-sim ${native.toFixed(3)} ms just before: ${(tickMs / native).toFixed(2)}x native` : ''));
      }
    } catch (error) {
      say(`${which}: not measured: ${error.message.split('\n')[0]}`);
    } finally {
      await engine?.close();
    }
  }
} finally {
  server.kill();
  rmSync(work, {recursive: true, force: true});
}
