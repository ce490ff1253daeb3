// The map's gestures, as online maps and map editors move: a drag pans, unless it
// starts on the selection, which it moves, or on the selected building's edges, which
// it resizes; the middle button and Space+drag always pan; a click selects what it
// pressed on; Shift or Ctrl with a click adds to the selection or takes out, and with
// a drag selects what the box covers; the wheel and two fingers zoom at the pointer,
// two fingers also pan.
import {actions, editorKey, state} from './editor_state.js';
import {drawMap, entryAt, entryBox, gridOrigin, map, snap, worldAt, zoomAbout} from './city_map.js';
import {addToSelection, isSelected, selectedCount, selectedEntries, selectOnly, toggleSelected} from './selection.js';

// How far a press may wander, in CSS pixels, and still be a click (a finger more).
const kClickSlop = {mouse: 4, pen: 6, touch: 10};
// Wheel steps in lines or pages, as pixels.
const kWheelUnit = [1, 16, 400];

map.addEventListener('wheel', (event) => {
  event.preventDefault();
  zoomAbout(event.clientX, event.clientY, Math.exp(-event.deltaY * (kWheelUnit[event.deltaMode] ?? 1) * 0.0015));
}, {passive: false});

const pointers = new Map();  // pointer id -> {x, y} in client pixels
let gesture = null;
let spaceHeld = false;

// Space held turns a drag into a pan, as in drawing programs; not while typing
// or while a button has the focus, which Space presses.
document.addEventListener('keydown', (event) => {
  if (event.key !== ' ' || !editorKey(event) || event.target.closest?.('button, a')) return;
  event.preventDefault();  // the page does not scroll
  if (!spaceHeld && !gesture && state.city) map.style.cursor = 'grab';
  spaceHeld = true;
});
const letGoOfSpace = () => {
  spaceHeld = false;
};
document.addEventListener('keyup', (event) => {
  if (event.key === ' ') letGoOfSpace();
});
window.addEventListener('blur', letGoOfSpace);

// The middle button pans here, not the browser's autoscroll; the right one too, not
// a menu.
map.addEventListener('mousedown', (event) => {
  if (event.button === 1) event.preventDefault();
});
map.addEventListener('contextmenu', (event) => event.preventDefault());

const inBox = (box, x, y) => Boolean(box) && x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;

// The selected entry under a world point, where it shows or under another roof; the
// one the panel shows first.
function selectedAt(x, y) {
  if (isSelected(state.selection) && inBox(entryBox(state.selection), x, y)) return state.selection;
  return selectedEntries().find((entry) => inBox(entryBox(entry), x, y)) ?? null;
}
const onSelection = (x, y) => selectedAt(x, y) !== null;

// Every building and floor tile whose box lies within a box of the world.
function entriesWithin(area) {
  const covers = (box) => box && box.x >= area.x && box.y >= area.y &&
    box.x + box.w <= area.x + area.w && box.y + box.h <= area.y + area.h;
  const found = [];
  for (const [kind, count] of [[state.kinds.tile, state.city.fnz], [state.kinds.building, state.city.anz]]) {
    for (let number = 1; number <= count; ++number) {
      if (kind === state.kinds.building && state.city.bu[number] === 0) continue;
      if (covers(entryBox({kind, number}))) found.push({kind, number});
    }
  }
  return found;
}
const startPan = (event, tap) => ({type: 'pan', x: event.clientX, y: event.clientY, viewX: state.view.x,
                                   viewY: state.view.y, tap, slop: kClickSlop[event.pointerType] ?? 4});

map.addEventListener('pointerdown', (event) => {
  map.setPointerCapture(event.pointerId);
  pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
  if (pointers.size === 2) {
    state.preview = null;
    gesture = {type: 'pinch', ...pinchState()};
    return;
  }
  if (pointers.size > 2) return;
  if (event.button !== 0 || spaceHeld) {
    gesture = startPan(event, null);
    map.style.cursor = 'grabbing';
    return;
  }
  const point = worldAt(event.clientX, event.clientY);
  if (state.placing) {
    state.livePoint = {x: Math.round(point.x), y: Math.round(point.y)};
    actions.place(point, event.shiftKey);
    gesture = null;
    actions.drawLiveView();
    return;
  }
  const adding = event.shiftKey || event.ctrlKey || event.metaKey;
  const edges = adding ? null : edgesAt(point.x, point.y);
  const grabbed = selectedAt(point.x, point.y);
  if (edges || grabbed) {
    state.livePoint = {x: Math.round(point.x), y: Math.round(point.y)};
    // A selection of many moves as one, by the steps of the entry the panel shows.
    const entry = {...(selectedCount() > 1 ? state.selection : grabbed ?? state.selection)};
    const box = entryBox(entry);
    gesture = edges ? {type: 'resize', entry, edges, box, moved: false}
                    : {type: 'drag', entry, grabX: point.x - box.cornerX, grabY: point.y - box.cornerY, moved: false,
                       tap: {entry: entryAt(point.x, point.y) ?? grabbed, adding}, many: selectedCount() > 1};
    actions.drawLiveView();
    return;
  }
  const tap = {point, entry: entryAt(point.x, point.y) ?? {kind: state.kinds.city, number: 0}, adding};
  // With Shift or Ctrl a drag draws the box of a selection; else it pans.
  gesture = adding ? {type: 'box', x: point.x, y: point.y, clientX: event.clientX, clientY: event.clientY, tap,
                      slop: kClickSlop[event.pointerType] ?? 4}
                   : startPan(event, tap);
});

// A click that did not pan: what it pressed on is selected (added or taken out with
// Shift or Ctrl), and the live view shows the point.
function tapped({point, entry, adding}) {
  state.livePoint = {x: Math.round(point.x), y: Math.round(point.y)};
  if (adding) toggleSelected(entry);
  else selectOnly(entry);
  actions.drawLiveView();
}

// The edges of the selected building under a world point, within a few pixels of
// them: {left, right, top, bottom}, or null. Footprints drawn from a far corner
// (negative extents) are only moved.
function edgesAt(x, y) {
  const {kind, number} = state.selection;
  if (selectedCount() !== 1 || kind !== state.kinds.building || state.city.bu[number] <= 0 || state.city.hu[number] <= 0) return null;
  const box = entryBox(state.selection);
  const near = 6 / state.view.zoom;
  if (x < box.x - near || x > box.x + box.w + near || y < box.y - near || y > box.y + box.h + near) return null;
  const edges = {left: Math.abs(x - box.x) <= near, right: Math.abs(x - box.x - box.w) <= near,
                 top: Math.abs(y - box.y) <= near, bottom: Math.abs(y - box.y - box.h) <= near};
  if (edges.left && edges.right) edges.left = false;
  if (edges.top && edges.bottom) edges.top = false;
  return edges.left || edges.right || edges.top || edges.bottom ? edges : null;
}

const cursors = {left: 'ew-resize', right: 'ew-resize', top: 'ns-resize', bottom: 'ns-resize'};
function resizeCursor(edges) {
  if (!edges) return '';
  if ((edges.left && edges.top) || (edges.right && edges.bottom)) return 'nwse-resize';
  if ((edges.right && edges.top) || (edges.left && edges.bottom)) return 'nesw-resize';
  return cursors[Object.keys(edges).find((edge) => edges[edge])];
}

function hoverCursor(event) {
  if (state.placing) return 'crosshair';
  if (spaceHeld) return 'grab';
  const point = worldAt(event.clientX, event.clientY);
  const resize = resizeCursor(edgesAt(point.x, point.y));
  if (resize) return resize;
  return onSelection(point.x, point.y) ? 'move' : 'grab';
}

function pinchState() {
  const [a, b] = [...pointers.values()];
  return {distance: Math.hypot(a.x - b.x, a.y - b.y), midX: (a.x + b.x) / 2, midY: (a.y + b.y) / 2};
}

map.addEventListener('pointermove', (event) => {
  if (!pointers.has(event.pointerId)) {
    if (state.city && event.pointerType === 'mouse') {
      map.style.cursor = hoverCursor(event);
    }
    return;
  }
  pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
  if (!gesture) return;
  if (gesture.type === 'pinch' && pointers.size === 2) {
    const now = pinchState();
    const rect = map.getBoundingClientRect();
    const anchor = worldAt(gesture.midX, gesture.midY);
    state.view.zoom = Math.min(16, Math.max(0.002, state.view.zoom * now.distance / Math.max(gesture.distance, 1)));
    state.view.x = anchor.x - (now.midX - rect.left) / state.view.zoom;
    state.view.y = anchor.y - (now.midY - rect.top) / state.view.zoom;
    Object.assign(gesture, now);
    drawMap();
  } else if (gesture.type === 'pan') {
    if (gesture.tap && Math.hypot(event.clientX - gesture.x, event.clientY - gesture.y) <= gesture.slop) return;
    gesture.tap = null;
    map.style.cursor = 'grabbing';
    state.view.x = gesture.viewX - (event.clientX - gesture.x) / state.view.zoom;
    state.view.y = gesture.viewY - (event.clientY - gesture.y) / state.view.zoom;
    drawMap();
  } else if (gesture.type === 'resize') {
    const point = worldAt(event.clientX, event.clientY);
    const origin = gridOrigin();
    const {box, edges} = gesture;
    let left = box.x, top = box.y, right = box.x + box.w, bottom = box.y + box.h;
    if (edges.left) left = Math.min(snap(point.x, origin.x, event.shiftKey), right - 1);
    if (edges.right) right = Math.max(snap(point.x, origin.x, event.shiftKey), left + 1);
    if (edges.top) top = Math.min(snap(point.y, origin.y, event.shiftKey), bottom - 1);
    if (edges.bottom) bottom = Math.max(snap(point.y, origin.y, event.shiftKey), top + 1);
    state.preview = {...gesture.entry, x: left, y: top, w: right - left, h: bottom - top};
    gesture.moved = true;
    drawMap();
  } else if (gesture.type === 'drag') {
    const point = worldAt(event.clientX, event.clientY);
    const origin = gridOrigin();
    const x = snap(point.x - gesture.grabX, origin.x, event.shiftKey);
    const y = snap(point.y - gesture.grabY, origin.y, event.shiftKey);
    if (gesture.many) {
      // Many move by whole grid squares, so that what lies on the grid stays on it.
      const box = entryBox(gesture.entry);
      const step = (from, to) => snap(to - from, 0, event.shiftKey);
      state.groupShift = {dx: step(box.cornerX + gesture.grabX, point.x), dy: step(box.cornerY + gesture.grabY, point.y)};
    } else {
      state.preview = {...gesture.entry, x, y};
    }
    gesture.moved = true;
    drawMap();
  } else if (gesture.type === 'box') {
    if (!state.marquee && Math.hypot(event.clientX - gesture.clientX, event.clientY - gesture.clientY) <= gesture.slop) return;
    const point = worldAt(event.clientX, event.clientY);
    state.marquee = {x: Math.min(point.x, gesture.x), y: Math.min(point.y, gesture.y),
                     w: Math.abs(point.x - gesture.x), h: Math.abs(point.y - gesture.y)};
    drawMap();
  }
});

// Escape during a drag, a resize or a box: the selection stays as it was. True when
// one was under way.
export function cancelGesture() {
  if (!['drag', 'resize', 'box'].includes(gesture?.type)) return false;
  gesture = null;
  state.preview = null;
  state.groupShift = null;
  state.marquee = null;
  drawMap();
  return true;
}

function endPointer(event) {
  if (!pointers.delete(event.pointerId)) return;
  if (gesture?.type === 'pan' && gesture.tap && event.type === 'pointerup') tapped(gesture.tap);
  if (gesture?.type === 'pan' && event.pointerType === 'mouse') map.style.cursor = hoverCursor(event);
  if (gesture?.type === 'drag' && !gesture.moved && event.type === 'pointerup') {
    // A click on the selection is a click on what shows there: with Shift or Ctrl it
    // takes that out or adds it, else that alone is selected.
    const {entry, adding} = gesture.tap;
    if (adding) toggleSelected(entry);
    else if (selectedCount() > 1 || !isSelected(entry)) selectOnly(entry);
  }
  if (gesture?.type === 'drag' && gesture.many && state.groupShift) {
    const {dx, dy} = state.groupShift;
    state.groupShift = null;
    if (dx || dy) {
      state.editor.moveEntries(selectedEntries(), dx, dy);
      actions.changed();
    } else {
      drawMap();
    }
  }
  if (gesture?.type === 'box' && event.type === 'pointerup') {
    if (state.marquee) addToSelection(entriesWithin(state.marquee));
    else tapped(gesture.tap);
  }
  if (gesture?.type === 'box') {
    state.marquee = null;
    drawMap();
  }
  if (gesture?.type === 'drag' && gesture.moved && state.preview) {
    const {kind, number, x, y} = state.preview;
    state.preview = null;
    const box = entryBox(gesture.entry);
    if (x !== box.cornerX || y !== box.cornerY) {
      state.editor.moveEntry(kind, number, x, y);
      actions.changed();
    } else {
      drawMap();
    }
  }
  if (gesture?.type === 'resize' && gesture.moved && state.preview) {
    const {number, x, y, w, h} = state.preview;
    state.preview = null;
    const {box} = gesture;
    if (x !== box.x || y !== box.y || w !== box.w || h !== box.h) {
      state.editor.resizeBuilding(number, x, y, w, h);
      actions.changed();
    } else {
      drawMap();
    }
  }
  if (gesture?.type === 'pinch' && pointers.size === 1) {
    const [rest] = pointers.values();
    gesture = {type: 'pan', x: rest.x, y: rest.y, viewX: state.view.x, viewY: state.view.y, tap: null};
    return;
  }
  if (pointers.size === 0) gesture = null;
}
map.addEventListener('pointerup', endPointer);
map.addEventListener('pointercancel', (event) => {
  state.preview = null;
  state.groupShift = null;
  endPointer(event);
  drawMap();
});
