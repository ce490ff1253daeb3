// Unsaved work is never lost without a question: whether the city differs from the
// file it was opened from or last saved to; the question before opening another city
// or leaving the page; and a copy of the unsaved level kept in the browser's storage
// as the city is edited, offered back at the next opening (after a crash too).
import {actions, hook, state} from './editor_state.js';
import {ask} from './question_box.js';

// A level larger than this is not copied into the browser's storage on every change.
const kMostKeptBytes = 64 << 20;
// Edits come in bursts: the copy is made once they pause.
const kKeepDelay = 500;
const kStore = 'unsaved';

let opened = false;       // a city has opened (and setSaved named it)
let baseline = null;      // the level's bytes as on disk; null: never saved anywhere
let cityName = '';        // what the city is, for the questions: "the bundled city"
let keeping = false;      // the copy is kept from the first opening's question on
let keepTimer = 0;

const sameBytes = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

export function hasUnsavedWork() {
  if (!opened) return false;
  return baseline === null || !sameBytes(state.editor.levelBytes(), baseline);
}

// After opening or saving: the bytes now on disk (null for a city restored from the
// browser's storage, which is saved nowhere yet), and what the city is.
export function setSaved(bytes, name = cityName) {
  opened = true;
  baseline = bytes;
  cityName = name;
  keepSoon();
}

// Asks before what would discard unsaved work; true when there is none or the
// person chose to discard it.
export async function mayDiscard(doing) {
  if (!hasUnsavedWork()) return true;
  const city = cityName[0].toUpperCase() + cityName.slice(1);
  return ask(`${city} has unsaved changes. Discard them and ${doing}?`,
             {yesText: 'Discard changes', noText: 'Keep editing'});
}

window.addEventListener('beforeunload', (event) => {
  if (!hasUnsavedWork()) return;
  event.preventDefault();
  event.returnValue = '';  // older engines ask only with a return value
});

function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('quarn-editor', 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function inStore(mode, work) {
  const db = await openStore();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(kStore, mode);
      const request = work(transaction.objectStore(kStore));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

function keepSoon() {
  if (!keeping) return;
  clearTimeout(keepTimer);
  keepTimer = setTimeout(() => keepNow().catch((error) => {
    actions.setStatus(`Unsaved changes cannot be kept in the browser (${error.name || error}): save them.`);
  }), kKeepDelay);
}

async function keepNow() {
  if (!hasUnsavedWork()) {
    await inStore('readwrite', (store) => store.delete('level'));
    hook.keptLevel = false;
  } else {
    const bytes = state.editor.levelBytes();
    if (bytes.length > kMostKeptBytes) {
      actions.setStatus('This city is too large to keep in the browser as you edit: save it.');
      return;
    }
    await inStore('readwrite', (store) => store.put({name: cityName, bytes, time: Date.now()}, 'level'));
    hook.keptLevel = true;
  }
}

export const keepAfterChange = keepSoon;

// At the first opening: the unsaved level kept by an earlier visit, if any, offered
// back; restore(bytes, name) opens it. From then on the copy follows the edits.
export async function offerKeptWork(restore) {
  let kept = null;
  try {
    kept = await inStore('readonly', (store) => store.get('level'));
  } catch (error) {
    actions.setStatus(`Unsaved changes cannot be kept in the browser (${error.name || error}): save them.`);
    return;
  }
  hook.offered = Boolean(kept);
  if (kept) {
    const when = new Date(kept.time).toLocaleString();
    const restoring = await ask(`Unsaved changes to ${kept.name} from ${when} were kept. Restore them?`,
                                {yesText: 'Restore', noText: 'Discard them', safe: true});
    // A restore that fails leaves the copy in the storage for the next opening.
    if (restoring) await restore(kept.bytes, kept.name);
  }
  keeping = true;
  keepSoon();
}
