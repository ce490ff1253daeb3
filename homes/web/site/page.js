'use strict';
// The page around the game: loads the bundled game folder's archive with a progress
// bar and hands it to the game, which reads it in its own memory, with the folder's
// pictures prepared when the site was built; puts a folder the player opens into the
// game's memory file system; has the browser decode every other picture before the
// game starts (the browser decodes only
// asynchronously, the game loads its pictures in one go); shows the game's error
// report; switches to full screen; shows the touch controls on a device with touch;
// keeps the screen on while the game runs; has the service worker keep the site for
// playing offline.
(() => {
  // The browser's number formats load their locale data on first use, which takes
  // Chromium 30 to 80 ms of the thread that asks (four times that on a slow phone). A
  // worker asks first, while the page downloads, for the first of the browser's
  // languages that is a valid tag, as the game does: the data is kept for the whole
  // page, and the game's own question at start-up, for the decimal separator, finds
  // it loaded and takes under a millisecond.
  try {
    const warmUp = `for (const language of [navigator.language, ...(navigator.languages || [])]) {
                      try { new Intl.NumberFormat(language).formatToParts(1.5); break; } catch {}
                    }
                    close();`;
    new Worker(URL.createObjectURL(new Blob([warmUp], {type: 'text/javascript'})));
  } catch {
    // no workers here: the game loads the data itself
  }

  const bundledArchive = 'game.tar.gz';
  const bundledPictures = 'pictures.qpic.gz';  // the bundled folder's pictures, decoded
  const pickedFolder = '/picked';

  const element = (id) => document.getElementById(id);
  const loading = element('loading');
  const statusText = element('status');
  const progress = element('progress');
  const report = element('report');
  const problems = element('problems');

  // What the tests read and call; also handy from the console.
  const quarn = {
    firstPictureMs: null,  // performance.now() at the first frame shown
    timings: {},           // performance.now() at the steps of the bundled game's start
    report: null,          // the last report line
    problems: [],          // the checker's report on the last folder opened, count last
    gamesStarted: 0,
    started: null,         // a promise of the bundled game's start: true when it ticks
    // Stops the animation-frame ticks and runs ticks with a fixed frame time, as the
    // simulator does; returns the milliseconds they took.
    runTicks: (count, frameSeconds = 1 / 30) => game._quarn_run_ticks(count, frameSeconds),
    // The frame on the canvas as 640x480 RGBA rows, top row first, whatever draws it.
    readFrame: () => game.quarnScreen.read(),
    present: () => game?.quarnScreen?.kind,  // 'webgl' or '2d'
    // The animation frames that drove the game since the last call, and the
    // milliseconds they spent in the game: in all, and of that in the present.
    takeFrameTimes: () => {
      const times = game._quarn_take_frame_times();
      const [frames, gameMs, presentMs] = game.HEAPF64.subarray(times / 8, times / 8 + 3);
      return {frames, gameMs, presentMs};
    },
  };
  window.quarn = quarn;
  let game = null;  // the game's module once it has loaded

  function showProgress(text, fraction) {
    loading.hidden = false;
    statusText.textContent = text;
    progress.value = fraction;
  }

  function showReport(text) {
    quarn.report = text;
    element('report-text').textContent = text;
    report.hidden = false;
    showPausedHint();
    element('report-ok').focus();
  }

  element('report-ok').addEventListener('click', () => {
    report.hidden = true;
    showPausedHint();
    element('report-ok').blur();
    if (game) game._quarn_report_closed();
  });

  // Game folders in the game's memory and its memory file system (game_folder.js).
  const {gunzip, untar} = quarnGameFolder;
  const writeFolder = (root, files) => quarnGameFolder.writeFolder(game, root, files);
  const withBytesInGame = (bytes, use) => quarnGameFolder.withBytesInModule(game, bytes, use);

  // The bytes of a gzip'd file, unzipped as they arrive.
  async function fetchGunzipped(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    let loaded = 0;
    return gunzip(response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        loaded += chunk.length;
        if (total) onProgress(Math.min(loaded / total, 1));
        controller.enqueue(chunk);
      },
    })));
  }

  // Every picture of the folder that is not prepared, decoded by the browser.
  function decodePictures(files) {
    return quarnGameFolder.decodePictures(game, files, {
      onDecoded: (decoded, count) => showProgress(`Decoding pictures… ${decoded} of ${count}`, decoded / count),
    });
  }

  // The level checker's report on a folder the player opened: every problem in a list
  // that can be closed; the game starts all the same, wherever it would.
  function showProblems(text) {
    const lines = text.split('\n');
    quarn.problems = lines;
    const list = element('problems-list');
    list.replaceChildren(...lines.slice(0, -1).map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
    element('problems-count').textContent = lines.at(-1);
    problems.hidden = false;
  }

  element('problems-close').addEventListener('click', (event) => {
    problems.hidden = true;
    event.currentTarget.blur();
  });

  // Starts the game once its folder is in the game and its pictures are decoded:
  // start() starts it and gives 1 when start-up went through.
  function launch(start, timings) {
    loading.hidden = true;
    const started = start() === 1;
    game._quarn_forget_pictures();
    gameRunning = started;
    keepScreenOn();
    showPausedHint();
    timings.started = performance.now();
    quarn.gamesStarted += 1;
    return started;
  }

  // The bundled folder: the bytes of its tar archive, which the game reads as they
  // are, with the bytes of its prepared pictures (null without them).
  async function startArchive(archive, prepared, timings) {
    const failure = withBytesInGame(archive, (data, size) =>
      game.ccall('quarn_open_archive', 'string', ['number', 'number'], [data, size]));
    if (failure) throw new Error(failure);
    if (prepared) withBytesInGame(prepared, (data, size) => game._quarn_use_prepared_pictures(data, size));
    timings.unpacked = performance.now();
    if (game._quarn_archive_pictures_to_decode() > 0) await decodePictures(untar(archive));
    timings.decoded = performance.now();
    return launch(() => game._quarn_start_archive(), timings);
  }

  // A folder of the player's, its files given as {path, data}: written under a root
  // of the memory file system, its pictures decoded, and checked first.
  async function startFolder(root, files) {
    writeFolder(root, files);
    await decodePictures(files);
    const found = game.ccall('quarn_check_folder', 'string', ['string'], [root]);
    if (found) showProblems(found);
    return launch(() => game.ccall('quarn_start', 'number', ['string'], [root]), {});
  }

  // Ends the game that runs and clears its last frame.
  function endGame() {
    game._quarn_end();
    gameRunning = false;
    letScreenSleep();
    showPausedHint();
    game.quarnScreen.clear();
  }

  async function openPickedFolder(fileList) {
    endGame();
    showProgress('Reading the game folder…', 0);
    // Each file's path starts with the picked folder's own name.
    const files = await Promise.all([...fileList].map(async (file) => ({
      path: file.webkitRelativePath.split('/').slice(1).join('/'),
      data: new Uint8Array(await file.arrayBuffer()),
    })));
    problems.hidden = true;
    quarn.problems = [];
    await startFolder(pickedFolder, files.filter((file) => file.path));
  }

  element('folder').addEventListener('change', (event) => {
    const input = event.target;
    if (!game || input.files.length === 0) return;
    openPickedFolder(input.files)
        .catch((error) => showReport(`The game folder cannot be read: ${error.message}`))
        .finally(() => {
          input.value = '';
          input.blur();
        });
  });

  // ---- the touch controls: each finger holds the control under it, and a control
  // is held while any finger is on it. The page shows them (the class "touch") on a
  // device with touch, hides them when a game pad connects, and shows them again at
  // the next touch.

  const root = document.documentElement;
  const touchControls = element('touch-controls');
  const controlButtons = [...touchControls.querySelectorAll('button[data-key]')];
  const fingers = new Map();  // touch identifier -> index of the control under it, or -1
  let heldControls = new Set();

  const deviceHasTouch = () =>
    matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
  root.classList.toggle('touch', deviceHasTouch());
  window.addEventListener('touchstart', () => root.classList.add('touch'), {capture: true, passive: true});

  function controlAt(x, y) {
    const button = document.elementFromPoint(x, y)?.closest('button[data-key]');
    return button ? controlButtons.indexOf(button) : -1;
  }

  function sendControl(control, down) {
    if (!game) return;
    game.ccall('quarn_touch_control', null, ['number', 'string', 'number'],
               [control, controlButtons[control].dataset.key, down ? 1 : 0]);
  }

  function showHeld() {
    controlButtons.forEach((button, control) => button.classList.toggle('held', heldControls.has(control)));
  }

  function updateHeldControls() {
    const now = new Set([...fingers.values()].filter((control) => control >= 0));
    for (const control of heldControls) if (!now.has(control)) sendControl(control, false);
    for (const control of now) if (!heldControls.has(control)) sendControl(control, true);
    heldControls = now;
    showHeld();
  }

  // Touches that start on the controls stay theirs: no click, focus, scroll or zoom.
  function followFingers(event) {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      if (event.type === 'touchend') fingers.delete(touch.identifier);
      else fingers.set(touch.identifier, controlAt(touch.clientX, touch.clientY));
    }
    updateHeldControls();
  }
  for (const type of ['touchstart', 'touchmove', 'touchend'])
    touchControls.addEventListener(type, followFingers, {passive: false});

  function cancelTouches() {
    fingers.clear();
    heldControls = new Set();
    showHeld();
    if (game) game._quarn_touches_cancelled();
  }
  touchControls.addEventListener('touchcancel', cancelTouches);

  window.addEventListener('gamepadconnected', () => {
    cancelTouches();
    root.classList.remove('touch');
  });

  // While playing by touch the page stays still: no long-press menu, no pinch zoom
  // (Safari's gesture events; the style's touch-action does it elsewhere).
  for (const type of ['contextmenu', 'gesturestart'])
    document.addEventListener(type, (event) => { if (root.classList.contains('touch')) event.preventDefault(); });

  // ---- full screen; on a phone in landscape where the browser allows it

  // Safari on the iPhone shows no page full screen: the button says how to get it.
  const notice = element('notice');
  element('notice-ok').addEventListener('click', (event) => {
    notice.hidden = true;
    event.currentTarget.blur();
  });

  element('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (!root.requestFullscreen) {
      notice.hidden = false;
      return;
    }
    root.requestFullscreen()
        .then(() => {
          if (root.classList.contains('touch')) return screen.orientation?.lock?.('landscape');
        })
        .catch(() => {});
  });

  // ---- the screen stays on while a game runs, except while the page is hidden (the
  // browser lets go of the lock then, and the page asks again when it shows)

  let gameRunning = false;
  let wakeLock = null;  // the lock, or the promise of it while the page asks
  function keepScreenOn() {
    if (!gameRunning || wakeLock || document.hidden || !navigator.wakeLock) return;
    const asking = navigator.wakeLock.request('screen');
    wakeLock = asking;
    asking.then((lock) => {
      if (wakeLock !== asking) {  // let go of while the page asked
        lock.release().catch(() => {});
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
    }, () => {
      // Not allowed here: the screen may go dark, the game goes on.
      if (wakeLock === asking) wakeLock = null;
    });
  }
  function letScreenSleep() {
    const lock = wakeLock;
    wakeLock = null;
    if (lock && !(lock instanceof Promise)) lock.release().catch(() => {});
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) letScreenSleep();
    else keepScreenOn();
  });

  async function startBundledGame() {
    showProgress('Loading the game…', 0);
    const module = createQuarn({
      onReport: showReport,
      onFirstPicture: () => { quarn.firstPictureMs = performance.now(); },
    });
    // The city's archive, unzipped as it arrives while the module compiles.
    const archive = fetchGunzipped(bundledArchive, (fraction) => showProgress('Loading the city…', fraction));
    // Without them the browser decodes the pictures, as for a folder the player opens.
    const prepared = fetchGunzipped(bundledPictures, () => {}).catch((error) => {
      console.warn(`The prepared pictures cannot be loaded: ${error.message || error}`);
      return null;
    });
    let bytes;
    [game, bytes] = await Promise.all([module, archive, prepared]);
    quarn.timings.loaded = performance.now();
    return startArchive(bytes, await prepared, quarn.timings);
  }

  quarn.started = startBundledGame().catch((error) => {
    loading.hidden = true;
    showReport(`The game cannot be loaded: ${error.message || error}`);
    console.error(error);
    return false;
  });

  // ---- the game ticks only while the page has the focus. A page opened in the
  // background shows the game's first frame, paused, under a hint: to the player a
  // still, black canvas would look like a hang.

  let pageFocused = document.hasFocus();
  const pausedHint = element('paused');
  function showPausedHint() {
    pausedHint.hidden = !gameRunning || pageFocused || !report.hidden;
  }
  for (const type of ['focus', 'blur']) {
    window.addEventListener(type, (event) => {
      if (event.target !== window) return;
      pageFocused = type === 'focus';
      showPausedHint();
    });
  }

  // ---- the service worker keeps the site for playing offline. It is registered once
  // the bundled game has started, so that filling its cache does not slow the first
  // picture. The page has fetched all it needs by then: a new build's worker may take
  // over, and the next visit gets the new build whole.
  if ('serviceWorker' in navigator) {
    quarn.serviceWorker = quarn.started.then(async () => {
      const registration = await navigator.serviceWorker.register('service-worker.js');
      const letNewBuildTakeOver = () => registration.waiting?.postMessage('take-over');
      const watch = (worker) => worker?.addEventListener('statechange', letNewBuildTakeOver);
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      letNewBuildTakeOver();
      return registration;
    }).catch((error) => {
      console.warn(`The game will not be kept for playing offline: ${error.message || error}`);
      return null;
    });
  }
})();
