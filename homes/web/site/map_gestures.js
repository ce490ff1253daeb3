// The map's gestures: the wheel zooms; one pointer drags what it pressed on, resizes
// the selected building by its edges, places what waits to be added, or pans where
// it pressed on nothing; two pinch and pan.
import {actions, state} from './editor_state.js';
import {drawMap, entryAt, entryBox, gridOrigin, map, snap, worldAt, zoomAbout} from './city_map.js';

map.addEventListener('wheel', (event) => {
  event.preventDefault();
  zoomAbout(event.clientX, event.clientY, Math.exp(-event.deltaY * 0.0015));
}, {passive: false});

// Pointers: one drags what it pressed on (or pans where it pressed on nothing);
// two pinch and pan.
const pointers = new Map();  // pointer id -> {x, y} in client pixels
let gesture = null;

map.addEventListener('pointerdown', (event) => {
  map.setPointerCapture(event.pointerId);
  pointers.set(event.pointerId, {x: event.clientX, y: event.clientY});
  if (pointers.size === 2) {
    state.preview = null;
    gesture = {type: 'pinch', ...pinchState()};
    return;
  }
  if (pointers.size > 2) return;
  const point = worldAt(event.clientX, event.clientY);
  state.livePoint = {x: Math.round(point.x), y: Math.round(point.y)};
  if (state.placing) {
    actions.place(point, event.shiftKey);
    gesture = null;
    actions.drawLiveView();
    return;
  }
  const edges = edgesAt(point.x, point.y);
  if (edges) {
    gesture = {type: 'resize', entry: state.selection, edges, box: entryBox(state.selection), moved: false};
    actions.drawLiveView();
    return;
  }
  const hit = entryAt(point.x, point.y);
  if (hit) {
    actions.select(hit);
    const box = entryBox(hit);
    gesture = {type: 'drag', entry: hit, grabX: point.x - box.cornerX, grabY: point.y - box.cornerY, moved: false};
  } else {
    actions.select({kind: state.kinds.city, number: 0});
    gesture = {type: 'pan', x: event.clientX, y: event.clientY, viewX: state.view.x, viewY: state.view.y};
  }
  actions.drawLiveView();
});

// The edges of the selected building under a world point, within a few pixels of
// them: {left, right, top, bottom}, or null. Footprints drawn from a far corner
// (negative extents) are only moved.
function edgesAt(x, y) {
  const {kind, number} = state.selection;
  if (kind !== state.kinds.building || state.city.bu[number] <= 0 || state.city.hu[number] <= 0) return null;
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

function pinchState() {
  const [a, b] = [...pointers.values()];
  return {distance: Math.hypot(a.x - b.x, a.y - b.y), midX: (a.x + b.x) / 2, midY: (a.y + b.y) / 2};
}

map.addEventListener('pointermove', (event) => {
  if (!pointers.has(event.pointerId)) {
    if (state.city && event.pointerType === 'mouse') {
      const point = worldAt(event.clientX, event.clientY);
      map.style.cursor = resizeCursor(edgesAt(point.x, point.y)) || 'crosshair';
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
    state.preview = {...gesture.entry, x, y};
    gesture.moved = true;
    drawMap();
  }
});

function endPointer(event) {
  if (!pointers.delete(event.pointerId)) return;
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
    gesture = {type: 'pan', x: rest.x, y: rest.y, viewX: state.view.x, viewY: state.view.y};
    return;
  }
  if (pointers.size === 0) gesture = null;
}
map.addEventListener('pointerup', endPointer);
map.addEventListener('pointercancel', (event) => {
  state.preview = null;
  endPointer(event);
  drawMap();
});
