// Test drive: the game itself on the edited city, in the page's game canvas, with
// the game page's touch controls on a device with touch; leaving, with the button or
// Escape, returns to the editor and closes the game's error box if one is up.
import {drawMap} from './city_map.js';
import {endPlacing} from './edit_tools.js';
import {actions, element, state} from './editor_state.js';
import {listenToTouchControls} from './touch_controls.js';

const drive = element('drive');
listenToTouchControls(() => (drive.hidden ? null : state.editor), drive);

element('test-drive').addEventListener('click', () => {
  endPlacing();
  drive.hidden = false;
  state.editor.testDrive();
  element('screen').focus();
});

function endDrive() {
  if (drive.hidden) return;
  state.editor.endTestDrive();
  drive.hidden = true;
  actions.closeReport();
  actions.drawLiveView();
  drawMap();
}
element('end-drive').addEventListener('click', endDrive);
window.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !drive.hidden) endDrive();
});

// The test drive's exact frame as RGBA rows, whichever present draws it; null before
// the drive's first frame.
export const readDriveFrame = () => state.editor?.quarnScreen?.read() ?? null;
