// The game page: loads the bundled game folder's archive with a progress bar and
// hands it to the game, which reads it in its own memory, with the folder's pictures
// prepared when the site was built; puts a folder the player opens into the game's
// memory file system; has the browser decode every other picture before the game
// starts (the browser decodes only asynchronously, the game loads its pictures in
// one go); shows the game's error report and the checker's problems with a folder;
// pauses while the page has no focus; has the service worker keep the site for
// playing offline. The touch controls, full screen, the screen's wake lock and the
// readout as text beside a small picture are modules of their own.
import createQuarn from './quarn.js';
import {bundledArchive, decodePictures, fetchGunzipped, pickedFiles, writeFolder} from './game_folder.js';
import {listenToFullScreenButton} from './full_screen.js';
import {reportBox} from './report_box.js';
import {isGameRunning, setGameRunning} from './screen_wake.js';
import {showReadoutWhenSmall} from './small_picture_readout.js';
import {listenToTouchControls} from './touch_controls.js';

// The browser's number formats load their locale data on first use, which takes
// Chromium 30 to 80 ms of the thread that asks (four times that on a slow phone). A
// worker asks first, while the page downloads, for the first of the browser's
// languages that is a valid tag, as the game does: the data is kept for the whole
// page, and the game's own question at start-up, for the decimal separator, finds it
// loaded and takes under a millisecond.
try {
  const warmUp = `for (const language of [navigator.language, ...(navigator.languages || [])]) {
                    try { new Intl.NumberFormat(language).formatToParts(1.5); break; } catch {}
                  }
                  close();`;
  new Worker(URL.createObjectURL(new Blob([warmUp], {type: 'text/javascript'})));
} catch {
  // no workers here: the game loads the data itself
}

const bundledPictures = 'pictures.qpic.gz';  // the bundled folder's pictures, decoded
const pickedFolder = '/picked';

const element = (id) => document.getElementById(id);
const loading = element('loading');
const statusText = element('status');
const progress = element('progress');
const problems = element('problems');

let game = null;  // the game's module once it has loaded

// The page's test hook: what the tests read and call; also handy from the console.
const quarn = {
  firstPictureMs: null,  // performance.now() at the first frame shown
  timings: {},           // performance.now() at the steps of the bundled game's start
  report: null,          // the last report line
  problems: [],          // the checker's report on the last folder opened, count last
  gamesStarted: 0,
  started: null,         // a promise of the bundled game's start: true when it ticks
  // Stops the animation-frame ticks and runs ticks with a fixed frame time, as the
  // simulator does; returns the milliseconds they took.
  runTicks: (count, frameSeconds = 1 / 30) => game.runTicks(count, frameSeconds),
  // The frame on the canvas as 640x480 RGBA rows, top row first, whatever draws it.
  readFrame: () => game.quarnScreen.read(),
  present: () => game?.quarnScreen?.kind,  // 'webgl' or '2d'
  // The animation frames that drove the game since the last call, and the
  // milliseconds they spent in the game: in all, and of that in the present.
  takeFrameTimes: () => game.takeFrameTimes(),
};
window.quarn = quarn;

function showProgress(text, fraction) {
  loading.hidden = false;
  statusText.textContent = text;
  progress.value = fraction;
}

const report = reportBox({
  onClosed: () => {
    showPausedHint();
    game?.reportClosed();
  },
});

function showReport(text) {
  quarn.report = text;
  report.show(text);
  showPausedHint();
}

// Every picture of the folder that is not prepared, decoded by the browser.
function decodeFolderPictures(files) {
  return decodePictures(game, files, {
    onDecoded: (decoded, count) => showProgress(`Decoding pictures… ${decoded} of ${count}`, decoded / count),
  });
}

// The level checker's report on a folder the player opened: every problem in a list
// that can be closed; the game starts all the same, wherever it would. A long report
// is listed a part at a time as the list is scrolled to its end: a million lines at
// once would hold the page for minutes.
const kLinesAtOnce = 500;
let reportLines = [];
let listed = 0;  // the report's lines in the list

function listMore() {
  const items = document.createDocumentFragment();
  const end = Math.min(listed + kLinesAtOnce, reportLines.length - 1);
  for (; listed < end; ++listed) {
    const item = document.createElement('li');
    item.textContent = reportLines[listed];
    items.append(item);
  }
  element('problems-list').append(items);
}

problems.addEventListener('scroll', () => {
  if (listed < reportLines.length - 1 && problems.scrollTop + 2 * problems.clientHeight > problems.scrollHeight) listMore();
}, {passive: true});

function showProblems(lines) {
  quarn.problems = lines;
  reportLines = lines;
  listed = 0;
  element('problems-list').replaceChildren();
  listMore();
  element('problems-count').textContent = lines.at(-1);
  problems.hidden = false;
}

element('problems-close').addEventListener('click', (event) => {
  problems.hidden = true;
  event.currentTarget.blur();
});

// Starts the game once its folder is in the game and its pictures are decoded:
// start() starts it and says whether start-up went through.
function launch(start, timings) {
  loading.hidden = true;
  const started = start();
  game.forgetPictures();
  setGameRunning(started);
  showPausedHint();
  timings.started = performance.now();
  quarn.gamesStarted += 1;
  return started;
}

// The bundled folder: the bytes of its tar archive, which the game reads as they
// are, with the bytes of its prepared pictures (null without them).
async function startArchive(archive, prepared, timings) {
  const failure = game.openArchive(archive);
  if (failure) throw new Error(failure);
  if (prepared) game.usePreparedPictures(prepared);
  timings.unpacked = performance.now();
  if (game.archivePicturesToDecode() > 0) await decodeFolderPictures(game.archiveFiles(archive));
  timings.decoded = performance.now();
  return launch(() => game.startArchive(), timings);
}

// A folder of the player's, its files given as {path, data}: written under a root
// of the memory file system, its pictures decoded, and checked first.
async function startFolder(root, files) {
  writeFolder(game, root, files);
  await decodeFolderPictures(files);
  const found = game.checkFolder(root);
  if (found.length) showProblems(found);
  return launch(() => game.startFolder(root), {});
}

// Ends the game that runs and clears its last frame.
function endGame() {
  game.endGame();
  setGameRunning(false);
  showPausedHint();
  game.quarnScreen.clear();
}

async function openPickedFolder(fileList) {
  endGame();
  showProgress('Reading the game folder…', 0);
  const files = await pickedFiles(fileList);
  problems.hidden = true;
  quarn.problems = [];
  await startFolder(pickedFolder, files);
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

listenToTouchControls(() => game);
showReadoutWhenSmall(() => game);
listenToFullScreenButton();

async function startBundledGame() {
  showProgress('Loading the game…', 0);
  const module = createQuarn({
    onReport: showReport,
    onFirstPicture: () => { quarn.firstPictureMs = performance.now(); },
  });
  // The city's archive, unzipped as it arrives while the module compiles.
  const archive = fetchGunzipped(bundledArchive, (fraction) => showProgress('Loading the city…', fraction));
  // Without them the browser decodes the pictures, as for a folder the player opens.
  const prepared = fetchGunzipped(bundledPictures).catch((error) => {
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
  pausedHint.hidden = !isGameRunning() || pageFocused || report.open;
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
