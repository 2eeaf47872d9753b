// Taps and clicks on the picture, touch, pen and mouse alike: on a region
// of the running step they press what a user would (its keys, or for a
// scale such as the viewer's text window the presses from where the step
// stands to the tapped place); a vertical swipe on a scale moves it a unit
// at a time. A tap where the step drew nothing that takes a key does
// nothing. With a mouse, the pointer shows over the regions that take one.
import { canvas } from './canvas.js';
import { addKey, pressKeys } from './key_feeder.js';
import { currentStep } from './step.js';

const screenWidth = 320;
const screenHeight = 200;
const tapSlop = 4;  // screen pixels a tap may move and still be a tap

// The screen pixel under a pointer event, in the 320x200 grid of the steps.
function screenPoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: Math.floor(((event.clientX - box.left) * screenWidth) / box.width),
    y: Math.floor(((event.clientY - box.top) * screenHeight) / box.height),
  };
}

function inside([x1, y1, x2, y2], { x, y }) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// The first region that holds the point and takes a key there.
function regionAt(point) {
  return currentStep().regions.find((region) => inside(region.box, point) && (region.keys !== '' || region.scale));
}

function along(scale, point) {
  return scale.axis === 'x' ? point.x : point.y;
}

function repeated(key, times) {
  return Array.from({ length: times }, () => key);
}

// The presses that move a scale from its position to the point: whole
// units, the unit the position is in pressing nothing; where the scale has
// keys that go further (the game's hundred years), those first.
function scaleKeys(scale, point) {
  const units = Math.floor((along(scale, point) - scale.at) / scale.unit);
  const perFar = scale.far_unit > 0 ? scale.far_unit / scale.unit : 0;
  const far = perFar > 0 ? Math.trunc(units / perFar) : 0;
  const rest = units - far * perFar;
  return [...repeated(far > 0 ? scale.far_more : scale.far_less, Math.abs(far)),
    ...repeated(rest > 0 ? scale.more : scale.less, Math.abs(rest))].join(' ');
}

function keysAt(point) {
  const region = regionAt(point);
  if (!region) return '';
  return region.scale ? scaleKeys(region.scale, point) : region.keys;
}

let gesture = null;  // { id, start, region, swiped, swept }

canvas.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'mouse' && event.button !== 0) return;
  const start = screenPoint(event);
  gesture = { id: event.pointerId, start, region: regionAt(start), swiped: false, swept: 0 };
  if (event.pointerType !== 'mouse') canvas.setPointerCapture?.(event.pointerId);
});

// A finger drawn up a vertical scale (the viewer's text) moves it on as a
// touch screen's list does: one press of "more" for each unit up, of "less"
// for each unit down.
canvas.addEventListener('pointermove', (event) => {
  const point = screenPoint(event);
  if (event.pointerType === 'mouse' && event.buttons === 0) {
    canvas.style.cursor = regionAt(point) ? 'pointer' : '';
    return;
  }
  if (!gesture || gesture.id !== event.pointerId || event.pointerType === 'mouse') return;
  const scale = gesture.region?.scale;
  if (!scale || scale.axis !== 'y') return;
  const moved = along(scale, gesture.start) - along(scale, point);
  if (Math.abs(moved) > tapSlop) gesture.swiped = true;
  const units = Math.trunc(moved / scale.unit);
  while (gesture.swept < units) {
    addKey(scale.more);
    gesture.swept += 1;
  }
  while (gesture.swept > units) {
    addKey(scale.less);
    gesture.swept -= 1;
  }
});

canvas.addEventListener('pointerup', (event) => {
  if (!gesture || gesture.id !== event.pointerId) return;
  const { start, swiped } = gesture;
  gesture = null;
  const point = screenPoint(event);
  if (swiped || Math.abs(point.x - start.x) > tapSlop || Math.abs(point.y - start.y) > tapSlop) return;
  const keys = keysAt(start);
  if (keys !== '') pressKeys(keys);
});

canvas.addEventListener('pointercancel', () => {
  gesture = null;
});
canvas.addEventListener('pointerleave', () => {
  canvas.style.cursor = '';
});
