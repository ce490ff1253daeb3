// Moving the map from the keyboard and the toolbar: the arrow keys pan while nothing
// is selected, + and − zoom at the map's middle, Ctrl+0 and the Fit button fit the
// city in the map.
import {drawMap, fitMap, map, zoomAbout} from './city_map.js';
import {editorKey, element, state} from './editor_state.js';
import {selectedCount} from './selection.js';

// An arrow key moves the view by this share of the map.
const kPanShare = 0.1;
const kZoomStep = 1.25;
const arrows = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};

element('fit').addEventListener('click', () => fitMap());

function zoomAtMiddle(factor) {
  const rect = map.getBoundingClientRect();
  zoomAbout(rect.left + rect.width / 2, rect.top + rect.height / 2, factor);
}

document.addEventListener('keydown', (event) => {
  if (!state.city || !editorKey(event)) return;
  if (event.altKey || event.metaKey) return;
  if (event.ctrlKey) {
    if (event.key !== '0') return;  // the browser keeps its own zoom keys
    fitMap();
  } else if (event.key === '+' || event.key === '=') {
    zoomAtMiddle(kZoomStep);
  } else if (event.key === '-' || event.key === '−') {
    zoomAtMiddle(1 / kZoomStep);
  } else if (arrows[event.key] && selectedCount() === 0) {
    const [dx, dy] = arrows[event.key];
    state.view.x += dx * kPanShare * map.clientWidth / state.view.zoom;
    state.view.y += dy * kPanShare * map.clientHeight / state.view.zoom;
    drawMap();
  } else {
    return;
  }
  event.preventDefault();
});
