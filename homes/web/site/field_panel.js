// The panel of fields: the selected building's, floor tile's or the city's keys with
// the texts the game reads, a picker of pictures for the fields that choose one, and
// the game's message for a value it would not read.
import {choices, pictureUrl} from './folder_pictures.js';
import {actions, element, state} from './editor_state.js';

export function showFields() {
  const {kind, number} = state.selection;
  const fields = state.editor.fields(kind, number);
  element('fields-title').textContent = kind === state.kinds.building ? `Building ${number}` :
    kind === state.kinds.tile ? `Floor tile ${number}` : 'City';
  element('field-message').textContent = '';
  const rows = Object.entries(fields).map(([key, text]) => {
    const row = document.createElement('div');
    row.className = 'field';
    const label = document.createElement('label');
    label.htmlFor = `field-${key}`;
    label.textContent = key;
    const input = document.createElement('input');
    input.id = `field-${key}`;
    input.value = text ?? '';
    input.spellcheck = false;
    input.addEventListener('change', () => setField(key, input));
    row.append(label, input);
    const offered = choices(key);
    if (offered.length) row.append(picker(key, input, offered));
    return row;
  });
  element('field-list').replaceChildren(...rows);
}

// The pictures a field chooses from, the one its text names pressed.
function picker(key, input, offered) {
  const group = document.createElement('div');
  group.className = 'pictures';
  group.setAttribute('role', 'group');
  group.setAttribute('aria-label', `Pictures for ${key}`);
  for (const choice of offered) {
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('aria-label', `${key} ${choice.path ? choice.value : 'none'}`);
    button.setAttribute('aria-pressed', String(String(choice.value) === input.value.trim()));
    button.title = choice.path || 'no ground floor';
    if (choice.path) {
      const image = document.createElement('img');
      image.alt = '';
      image.src = pictureUrl(choice.path);
      button.append(image);
    } else {
      button.textContent = '∅';
    }
    button.addEventListener('click', () => {
      input.value = String(choice.value);
      setField(key, input);
    });
    group.append(button);
  }
  return group;
}

function setField(key, input) {
  const {kind, number} = state.selection;
  const refusal = state.editor.setField(kind, number, key, input.value);
  if (refusal) {
    input.setAttribute('aria-invalid', 'true');
    element('field-message').textContent = `${key}: ${refusal}`;
    return;
  }
  actions.changed();
  element(`field-${key}`)?.focus();
}

element('fields').addEventListener('submit', (event) => event.preventDefault());
