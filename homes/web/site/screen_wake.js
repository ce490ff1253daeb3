// The screen stays on while a game runs, except while the page is hidden (the
// browser lets go of the lock then, and the page asks again when it shows).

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

// Whether a game runs now: the screen stays on while one does.
export function setGameRunning(running) {
  gameRunning = running;
  if (running) keepScreenOn();
  else letScreenSleep();
}

export const isGameRunning = () => gameRunning;
