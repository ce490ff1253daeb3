// The touch controls of the game page and of the editor's test drive: each finger holds
// the control under it, and a control is held while any finger is on it. The page
// shows them (the class "touch") on a device with touch, hides them when a game pad
// connects, and shows them again at the next touch.

const root = document.documentElement;

// The controls, the same on the game page and in the editor's test drive: the d-pad
// under the left thumb, the turret, fire and ground colour under the right. Each is
// [the key it holds as a keyboard event names it, its name, its sign, its grid area].
const kClusters = [
  ['steer', [['ArrowUp', 'Forward', '▲', 'forward'], ['ArrowLeft', 'Left', '◀', 'left'],
             ['ArrowRight', 'Right', '▶', 'right'], ['ArrowDown', 'Back', '▼', 'back']]],
  ['weapons', [['Enter', 'Ground colour', '◐', 'ground'], ['a', 'Turret left', '↶', 'turret-left'],
               ['s', 'Fire', '●', 'fire'], ['d', 'Turret right', '↷', 'turret-right']]],
];

function makeControls(touchControls) {
  for (const [name, controls] of kClusters) {
    const cluster = touchControls.appendChild(document.createElement('div'));
    cluster.className = `cluster ${name}`;
    for (const [key, label, sign, area] of controls) {
      const button = cluster.appendChild(document.createElement('button'));
      button.type = 'button';
      button.dataset.key = key;
      button.setAttribute('aria-label', label);
      button.style.gridArea = area;
      button.textContent = sign;
    }
  }
}

// Makes the controls in #touch-controls and follows their fingers; game() is the
// game's module, or null before it loads.
// The page stays still by touch within stillArea: the whole document on the game page.
export function listenToTouchControls(game, stillArea = document) {
  const touchControls = document.getElementById('touch-controls');
  makeControls(touchControls);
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
    game()?.touchControl(control, controlButtons[control].dataset.key, down);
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
    game()?.touchesCancelled();
  }
  touchControls.addEventListener('touchcancel', cancelTouches);

  window.addEventListener('gamepadconnected', () => {
    cancelTouches();
    root.classList.remove('touch');
  });

  // While playing by touch the page stays still: no long-press menu, no pinch zoom
  // (Safari's gesture events; the style's touch-action does it elsewhere).
  for (const type of ['contextmenu', 'gesturestart'])
    stillArea.addEventListener(type, (event) => { if (root.classList.contains('touch')) event.preventDefault(); });
}
