// Undo and redo: the toolbar's buttons, enabled as the city allows, and Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y outside the fields.
import {actions, editorKey, element, state} from './editor_state.js';

export function showHistory(city) {
  element('undo').disabled = !city.canUndo;
  element('redo').disabled = !city.canRedo;
}

element('undo').addEventListener('click', () => {
  if (state.editor.undo()) actions.changed();
});
element('redo').addEventListener('click', () => {
  if (state.editor.redo()) actions.changed();
});

document.addEventListener('keydown', (event) => {
  if (!editorKey(event)) return;
  if (!event.ctrlKey && !event.metaKey) return;
  const key = event.key.toLowerCase();
  if (key === 'z') element(event.shiftKey ? 'redo' : 'undo').click();
  else if (key === 'y') element('redo').click();
  else return;
  event.preventDefault();
});
