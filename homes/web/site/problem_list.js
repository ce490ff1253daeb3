// The checker's problems with the edited level and the folder's pictures, made again
// after each change once the page is free; a problem with a building or floor tile
// selects it and shows it on the map.
import {showOnMap} from './city_map.js';
import {actions, element, hook, state} from './editor_state.js';

let checkTimer = 0;
let waiting = false;  // while a folder's pictures are decoded: the report waits for them

export function scheduleCheck() {
  clearTimeout(checkTimer);
  checkTimer = setTimeout(check, 0);
}

// Holds the reports back while the opened folder's pictures are decoded.
export function holdChecks(hold) {
  waiting = hold;
}

function check() {
  if (waiting) return;  // opening asks for the report when the pictures are there
  const problems = state.editor.check();
  hook.problems = problems;
  // Appended one by one: spread into one call, a long list overflows the stack.
  const items = document.createDocumentFragment();
  for (const problem of problems) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = problem.text;
    button.addEventListener('click', () => {
      if (problem.kind >= 0) {
        actions.select({kind: problem.kind, number: problem.number});
        showOnMap(state.selection);
      }
    });
    item.append(button);
    items.append(item);
  }
  element('problems').replaceChildren(items);
  element('problem-count').textContent = problems.length === 0 ? 'no problems' :
    problems.length === 1 ? '1 problem' : `${problems.length} problems`;
  hook.lastCheckedChange = hook.changes;
  hook.checks += 1;
}
