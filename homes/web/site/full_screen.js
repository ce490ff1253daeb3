// The game page's full screen button; on a phone in landscape where the browser
// allows it. Safari on the iPhone shows no page full screen: the button says how to
// get it.

const root = document.documentElement;

export function listenToFullScreenButton() {
  const notice = document.getElementById('notice');
  document.getElementById('notice-ok').addEventListener('click', (event) => {
    notice.hidden = true;
    event.currentTarget.blur();
  });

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
