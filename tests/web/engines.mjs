// Debian's three browser engines, each driven through its own driver and wrapped in
// one small interface, so that a test or a benchmark runs the same steps in each:
//   chromium: /usr/bin/chromium, headless, through playwright-core;
//   firefox:  /usr/bin/firefox-esr, headless, through puppeteer-core over WebDriver BiDi;
//   webkit:   WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver,
//             on an Xvfb screen of its own (WebKitGTK has no headless mode).
// Nothing here downloads a browser: each engine is the one Debian installed.
//
//   const browser = await launchEngine('firefox', {lang: 'de_DE.UTF-8', touch: true});
//   const page = await browser.open(url, {width: 1024, height: 768});
//   await page.evaluate((n) => window.quarn.runTicks(n), 30);
//   await page.keyDown('ArrowUp');
//   console.log(await page.errors());
//   await browser.close();
//
// Pages: evaluate(fn, arg) runs fn(arg) in the page and returns its result (awaited,
// JSON-like); waitFor(fn, arg, ms) until fn(arg) is truthy; keyDown/keyUp/press(key)
// with a key as a keyboard event's key value ("ArrowUp", "Control", "Enter");
// touchStart(x, y)/touchEnd() where the engine emulates touch (browser.touch);
// reload(); errors(): what the page has written to its console as an error and its
// uncaught errors; focus(): gives the page the focus; close().

import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {freePort, startXvfb, stopProcess} from './harness/processes.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const kChromium = '/usr/bin/chromium';
const kFirefox = '/usr/bin/firefox-esr';
const kWebKitDriver = '/usr/bin/WebKitWebDriver';
const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kWaitMs = 30000;

// The engine's name and version as its package states them.
export function engineVersion(engine) {
  const packageName = {chromium: 'chromium', firefox: 'firefox-esr', webkit: 'libwebkit2gtk-4.1-0'}[engine];
  const version = execFileSync('dpkg-query', ['-W', '-f=${Version}', packageName], {encoding: 'utf8'});
  return `${engine} ${version} (Debian ${packageName})`;
}

// Polls fn(arg) in the page until it is truthy; throws with `what` after ms.
async function pollUntil(page, fn, arg, ms, what) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`waited ${ms} ms for ${what || String(fn)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// The environment of a browser process: its locale, and no proxy.
function browserEnv(lang, extra = {}) {
  const env = {...process.env, LANG: lang, LANGUAGE: '', ...extra};
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  return env;
}

// Browser language tags for a locale: de_DE.UTF-8 is "de-DE"; the C locale has none.
function languageOf(lang) {
  const match = /^([a-z]{2,3})_([A-Z]{2})/.exec(lang);
  return match ? `${match[1]}-${match[2]}` : null;
}

// ---- Chromium

async function launchChromium({lang, touch}) {
  const {chromium} = await import('playwright-core');
  const profile = mkdtempSync(join(tmpdir(), 'quarn-chromium-'));
  const language = languageOf(lang);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    env: browserEnv(lang),
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...(language ? [`--lang=${language}`] : [])],
    viewport: {width: 1024, height: 768},
    hasTouch: touch,
    isMobile: touch,
    ...(language ? {locale: language} : {}),
  });
  await context.pages()[0]?.close();
  return {
    engine: 'chromium',
    touch,
    context,
    async open(url, {width = 1024, height = 768, focused = true} = {}) {
      const page = await context.newPage();
      await page.setViewportSize({width, height});
      const errors = [];
      page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
      page.on('pageerror', (error) => errors.push(error.message));
      const cdp = await context.newCDPSession(page);
      // Playwright lets every page believe it has the focus. Without that, the page
      // loads behind another one, as in a background tab.
      let front = null;
      if (!focused) {
        await cdp.send('Emulation.setFocusEmulationEnabled', {enabled: false});
        front = await context.newPage();
        await front.bringToFront();
      }
      await page.goto(url);
      const touches = [];
      const sendTouches = async (type) => {
        await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: touches});
      };
      return {
        raw: page,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitFor(fn, arg, ms = kWaitMs, what) { return pollUntil(this, fn, arg, ms, what); },
        keyDown: (key) => page.keyboard.down(key),
        keyUp: (key) => page.keyboard.up(key),
        press: (key) => page.keyboard.press(key),
        async touchStart(x, y) {
          touches.splice(0, touches.length, {x, y, id: 1});
          await sendTouches('touchStart');
        },
        async touchEnd() {
          touches.length = 0;
          await sendTouches('touchEnd');
        },
        reload: () => page.reload(),
        errors: async () => [...errors],
        async focus() {
          await page.bringToFront();
          await front?.close();
          front = null;
        },
        async close() {
          await front?.close();
          await page.close();
        },
      };
    },
    async close() {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// ---- Firefox

async function launchFirefox({lang, touch}) {
  const {default: puppeteer} = await import('puppeteer-core');
  const language = languageOf(lang);
  const prefs = {
    // Service workers on the test's own http://127.0.0.1 server.
    'dom.serviceWorkers.enabled': true,
    'dom.serviceWorkers.testing.enabled': true,
    ...(language ? {'intl.accept_languages': `${language},${language.slice(0, 2)}`, 'intl.locale.requested': language} : {}),
    ...(touch ? {
      // A touch screen: coarse pointers (the capabilities' bit 1), touch points,
      // and the touch events a phone sends.
      'ui.primaryPointerCapabilities': 1,
      'ui.allPointerCapabilities': 1,
      'dom.maxtouchpoints.testing.value': 5,
      'dom.w3c_touch_events.enabled': 1,
    } : {}),
  };
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: kFirefox,
    headless: true,
    env: browserEnv(lang, {MOZ_HEADLESS: '1'}),
    extraPrefsFirefox: prefs,
    defaultViewport: null,
  });
  return {
    engine: 'firefox',
    touch,
    browser,
    async open(url, {width = 1024, height = 768, focused = true} = {}) {
      // A page opened in a background tab has no focus until it is brought forward.
      const page = await browser.newPage(focused ? {} : {background: true});
      await page.setViewport({width, height, hasTouch: touch, isMobile: false});
      const errors = [];
      page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(url);
      let finger = null;
      return {
        raw: page,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitFor(fn, arg, ms = kWaitMs, what) { return pollUntil(this, fn, arg, ms, what); },
        keyDown: (key) => page.keyboard.down(key),
        keyUp: (key) => page.keyboard.up(key),
        press: (key) => page.keyboard.press(key),
        async touchStart(x, y) {
          finger = await page.touchscreen.touchStart(x, y);
        },
        async touchEnd() {
          await finger.end();
          finger = null;
        },
        reload: () => page.reload(),
        errors: async () => [...errors],
        focus: () => page.bringToFront(),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// ---- WebKit

// Waits until WebKitWebDriver answers its status at url.
export async function waitForDriver(url, driverProcess) {
  const deadline = Date.now() + kWaitMs;
  for (;;) {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driverProcess.exitCode})`);
    try {
      const status = await (await fetch(`${url}/status`)).json();
      if (status.value?.ready) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) throw new Error(`WebKitWebDriver did not answer at ${url}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// A script for a page to load before any other where the driver cannot see its
// console (WebKit's has no BiDi): keeps the console's errors and the uncaught errors
// in window.quarnTestErrors, which a page's errors() reads.
export const consoleHook = `'use strict';
window.quarnTestErrors = [];
(() => {
  const keep = (text) => window.quarnTestErrors.push(String(text));
  const error = console.error.bind(console);
  console.error = (...args) => { keep(args.map((arg) => (arg && arg.message) || arg).join(' ')); error(...args); };
  window.addEventListener('error', (event) => keep(event.message));
  window.addEventListener('unhandledrejection', (event) => keep((event.reason && event.reason.message) || event.reason));
})();
`;

async function launchWebKit({lang, touch}) {
  if (touch) throw new Error('WebKitGTK\'s driver cannot emulate touch');
  const {Builder, Key, By} = await import('selenium-webdriver');
  const {xvfb, display} = await startXvfb();
  // The port is free when picked but may be taken before the driver listens on it:
  // a driver that cannot listen ends, and another port is tried.
  let driverProcess = null, driverLog = '', driver = null;
  for (let attempt = 1; !driver; ++attempt) {
    const port = await freePort();
    driverLog = '';
    driverProcess = spawn(kWebKitDriver, [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: browserEnv(lang, {DISPLAY: display, WAYLAND_DISPLAY: '', GDK_BACKEND: 'x11',
                             WEBKIT_DISABLE_COMPOSITING_MODE: '1'}),
    });
    const ended = new Promise((done) => driverProcess.once('exit', done));
    driverProcess.stderr.on('data', (data) => { driverLog = (driverLog + data).slice(-4000); });
    const serverUrl = `http://127.0.0.1:${port}`;
    try {
      await waitForDriver(serverUrl, driverProcess);
      driver = await new Builder().usingServer(serverUrl).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      }).build();
      // A driver of another program's that got the port first answered instead.
      if (driverProcess.exitCode !== null) {
        await driver.quit().catch(() => {});
        driver = null;
        throw new Error(`WebKitWebDriver ended (${driverProcess.exitCode})`);
      }
    } catch (error) {
      await stopProcess(driverProcess);
      await ended;
      if (attempt < 5) continue;
      await stopProcess(xvfb);
      throw new Error(`${error.message}; the driver said: ${driverLog}`);
    }
  }
  const keys = {ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT,
                ArrowRight: Key.ARROW_RIGHT, Control: Key.CONTROL, Enter: Key.ENTER};
  const keyOf = (key) => keys[key] ?? key;
  const xdotool = (...args) => execFileSync('xdotool', args, {env: {...process.env, DISPLAY: display}, encoding: 'utf8'});
  // Without a window manager the focus follows the pointer: the pointer in the
  // window's middle gives it the focus, in the screen's far corner takes it away.
  const pointerAt = async (inside) => {
    const rect = await driver.manage().window().getRect();
    if (inside) xdotool('mousemove', String(rect.x + Math.round(rect.width / 2)), String(rect.y + Math.round(rect.height / 2)));
    else xdotool('mousemove', '1279', '1023');
  };
  let pageOpen = false;
  return {
    engine: 'webkit',
    touch: false,
    driver,
    display,
    async open(url, {width = 1024, height = 768, focused = true} = {}) {
      if (pageOpen) throw new Error('the WebKit driver shows one page at a time');
      pageOpen = true;
      await driver.manage().window().setRect({x: 0, y: 0, width, height});
      await pointerAt(focused);
      if (focused) {
        // Wait until the window has it, before the page looks.
        await driver.get('about:blank');
        const deadline = Date.now() + kWaitMs;
        while (!(await driver.executeScript('return document.hasFocus()'))) {
          if (Date.now() > deadline) throw new Error('the MiniBrowser window never got the focus');
          await pointerAt(true);
          await new Promise((done) => setTimeout(done, 50));
        }
      }
      await driver.get(url);
      // The viewport, not the window, has the size asked for.
      const inner = await driver.executeScript('return [innerWidth, innerHeight]');
      if (inner[0] !== width || inner[1] !== height) {
        const rect = await driver.manage().window().getRect();
        await driver.manage().window().setRect({x: 0, y: 0, width: rect.width + width - inner[0],
                                                height: rect.height + height - inner[1]});
        if (focused) await pointerAt(true);
      }
      const page = {
        raw: driver,
        async evaluate(fn, arg) {
          const result = await driver.executeAsyncScript(
              `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => (${fn})(arguments[0]))
                   .then((value) => done({value: value === undefined ? null : value}),
                         (error) => done({error: String((error && error.message) || error)}));`, arg === undefined ? null : arg);
          if (result.error !== undefined) throw new Error(result.error);
          return result.value;
        },
        waitFor(fn, arg, ms = kWaitMs, what) { return pollUntil(this, fn, arg, ms, what); },
        keyDown: (key) => driver.actions().keyDown(keyOf(key)).perform(),
        keyUp: (key) => driver.actions().keyUp(keyOf(key)).perform(),
        press: (key) => driver.actions().keyDown(keyOf(key)).keyUp(keyOf(key)).perform(),
        reload: () => driver.navigate().refresh(),
        errors: () => page.evaluate(() => window.quarnTestErrors || ['the page has no console hook']),
        focus: () => pointerAt(true),
        async close() {
          await driver.get('about:blank');
          await driver.actions().clear();
          pageOpen = false;
        },
      };
      return page;
    },
    async close() {
      try {
        await driver.quit();
      } finally {
        await stopProcess(driverProcess);
        await stopProcess(xvfb);
      }
    },
  };
}

// Starts an engine; `lang` is the browser's locale as LANG names it (default
// C.UTF-8, as Debian starts a program without one); `touch` makes it a touch screen
// where the engine can emulate one.
export function launchEngine(engine, {lang = 'C.UTF-8', touch = false} = {}) {
  const launch = {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit}[engine];
  if (!launch) throw new Error(`no engine "${engine}"; the engines: ${engineNames.join(', ')}`);
  return launch({lang, touch});
}

// Whether the engine's driver can emulate a touch screen.
export const emulatesTouch = (engine) => engine !== 'webkit';
