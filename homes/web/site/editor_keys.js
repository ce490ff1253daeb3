// The editor's own keys outside the fields, and the list of every key and gesture
// (the "?" button and the ? key): Escape cancels adding or a drag, else deselects;
// Delete and Backspace delete the selection; Ctrl+S saves, also from a field, whose
// text is taken first.
import {endPlacing} from './edit_tools.js';
import {actions, editorKey, element, state} from './editor_state.js';
import {cancelGesture} from './map_gestures.js';

const help = element('help');
element('show-help').addEventListener('click', () => help.showModal());
element('help-close').addEventListener('click', () => help.close());

function escape() {
  if (state.placing) {
    endPlacing();
    actions.setStatus('');
  } else if (!cancelGesture() && state.selection.kind !== state.kinds.city) {
    actions.select({kind: state.kinds.city, number: 0});
  }
}

document.addEventListener('keydown', (event) => {
  if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 's') {
    if (!element('drive').hidden || help.open || element('question').open) return;
    event.preventDefault();  // not the browser's saving of the page
    if (event.target.closest?.('input')) event.target.blur();  // its change is made first
    element('save').click();
    return;
  }
  if (!editorKey(event) || event.ctrlKey || event.metaKey || event.altKey) return;
  if (event.key === 'Delete' || event.key === 'Backspace') element('delete').click();
  else if (event.key === 'Escape') escape();
  else if (event.key === '?') help.showModal();
  else return;
  event.preventDefault();
});
