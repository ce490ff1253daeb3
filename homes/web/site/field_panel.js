// The panel of fields: the selected building's, floor tile's or the city's keys with
// the texts the game reads, each named and explained in plain words, a picker of
// pictures for the fields that choose one and of colours for the ground, and the
// game's message for a value it would not read with a hint at what it reads.
import {choices, pictureUrl} from './folder_pictures.js';
import {actions, element, state} from './editor_state.js';
import {fieldExplanation, fieldLabel, fieldName, refusalHint} from './field_words.js';

export function showFields() {
  const {kind, number} = state.selection;
  const fields = state.editor.fields(kind, number);
  element('fields-title').textContent = kind === state.kinds.building ? `Building ${number}` :
    kind === state.kinds.tile ? `Floor tile ${number}` : 'City';
  showRefusal('', '');
  const rows = Object.entries(fields).map(([key, text]) => {
    const row = document.createElement('div');
    row.className = 'field';
    const label = document.createElement('label');
    label.htmlFor = `field-${key}`;
    const keyName = document.createElement('span');
    keyName.className = 'key';
    keyName.textContent = key;
    label.append(fieldName(key), ' ', keyName);
    const input = document.createElement('input');
    input.id = `field-${key}`;
    input.value = text ?? '';
    input.spellcheck = false;
    input.setAttribute('aria-label', fieldLabel(key));
    input.addEventListener('change', () => setField(key, input));
    const explanation = document.createElement('small');
    explanation.id = `field-${key}-about`;
    explanation.textContent = fieldExplanation(key);
    input.setAttribute('aria-describedby', explanation.id);
    row.append(label, input, explanation);
    if (key === 'GF') row.append(colourPicker(key, input));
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
  group.setAttribute('aria-label', `Pictures for ${fieldLabel(key)}`);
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

// The ground colour as a colour well: it shows the colour the game reads and writes
// the game's packed value, red in the low byte. A system colour (a negative value)
// or one past 0xFFFFFF shows black until a colour is picked.
function colourPicker(key, input) {
  const well = document.createElement('input');
  well.type = 'color';
  well.id = `field-${key}-colour`;
  well.setAttribute('aria-label', `${fieldName(key)} picker`);
  const packed = state.city?.GF ?? 0;
  const rgb = packed >= 0 && packed <= 0xffffff ? packed : 0;
  const hex = (shift) => ((rgb >> shift) & 0xff).toString(16).padStart(2, '0');
  well.value = `#${hex(0)}${hex(8)}${hex(16)}`;
  well.addEventListener('change', () => {
    const byte = (at) => parseInt(well.value.slice(at, at + 2), 16);
    input.value = String(byte(1) | (byte(3) << 8) | (byte(5) << 16));
    setField(key, input);
  });
  return well;
}

// The game's message and the hint show under the field refused, where the eye is;
// with no refusal they wait at the end of the panel.
function showRefusal(message, hint, row = null) {
  const shown = [element('field-message'), element('field-hint')];
  shown[0].textContent = message;
  shown[1].textContent = hint;
  if (row) row.append(...shown);
  else element('fields').append(...shown);
}

function setField(key, input) {
  const {kind, number} = state.selection;
  const refusal = state.editor.setField(kind, number, key, input.value);
  if (refusal) {
    input.setAttribute('aria-invalid', 'true');
    showRefusal(`${fieldName(key)} (${key}): ${refusal}`, refusalHint(key, state.editor.decimalSeparator()),
                input.closest('.field'));
    return;
  }
  actions.changed();
  element(`field-${key}`)?.focus();
}

element('fields').addEventListener('submit', (event) => event.preventDefault());
