// The live view: the game's own frame of the edited city with the tank at the map's
// chosen point, and the error a tick of it stopped with.
import {element, hook, state} from './editor_state.js';

const liveView = element('live-view');
const liveContext = liveView.getContext('2d', {alpha: false});

export function drawLiveView() {
  const frame = state.editor.liveView(state.livePoint.x, state.livePoint.y);
  if (liveView.width !== frame.width || liveView.height !== frame.height) {
    liveView.width = frame.width;
    liveView.height = frame.height;
  }
  liveContext.putImageData(new ImageData(frame.rgba, frame.width, frame.height), 0, 0);
  element('live-view-error').textContent = frame.error;
  hook.liveViews += 1;
}
