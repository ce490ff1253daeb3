// The game page's full screen button; on a phone in landscape where the browser
// allows it. Safari on the iPhone shows no page full screen: the button says how to
// get it. In full screen the page's buttons hide until the pointer moves or a finger
// touches, and again a while after it stops; their place stays empty, so the
// picture keeps its size and place.

const root = document.documentElement;
const kControlsShownMs = 3000;

function listenToFullScreenChanges() {
  const button = document.getElementById('fullscreen');
  const controls = document.getElementById('controls');
  let hideTimer = 0;
  const hideControls = (hidden) => root.classList.toggle('controls-hidden', hidden);
  const inUse = () => controls.matches(':hover, :focus-within');

  function showControlsAWhile() {
    clearTimeout(hideTimer);
    hideControls(false);
    if (!document.fullscreenElement) return;
    hideTimer = setTimeout(() => hideControls(Boolean(document.fullscreenElement) && !inUse()), kControlsShownMs);
  }

  document.addEventListener('fullscreenchange', () => {
    const fullScreen = Boolean(document.fullscreenElement);
    button.textContent = fullScreen ? 'Leave full screen' : 'Full screen';
    clearTimeout(hideTimer);
    hideControls(fullScreen);
  });
  for (const type of ['pointermove', 'pointerdown', 'touchstart'])
    window.addEventListener(type, showControlsAWhile, {capture: true, passive: true});
}

export function listenToFullScreenButton() {
  const notice = document.getElementById('notice');
  document.getElementById('notice-ok').addEventListener('click', (event) => {
    notice.hidden = true;
    event.currentTarget.blur();
  });
  listenToFullScreenChanges();

  document.getElementById('fullscreen').addEventListener('click', (event) => {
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
}
