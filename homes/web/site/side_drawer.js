// The panel as a drawer, where the screen is too low to show it beside the map (a
// phone held sideways): the toolbar's Panel button opens and closes it over the map.
import {element} from './editor_state.js';

const side = element('side');
const toggle = element('show-side');

function setOpen(open) {
  side.classList.toggle('open', open);
  toggle.setAttribute('aria-expanded', String(open));
  toggle.setAttribute('aria-pressed', String(open));
}

toggle.addEventListener('click', () => setOpen(!side.classList.contains('open')));
