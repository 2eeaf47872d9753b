// The touch keys: a pad of buttons with the keys the running step takes,
// each handed to the programs by its script name as a typed key would be
// (a sequence such as "J Enter" key by key, key_feeder.js). Shown from the
// start where the primary pointer is a finger, and at the first touch
// elsewhere; a key typed on a keyboard hides it until the next touch;
// "Tasten" in the key line shows or hides it at will. The arrows repeat
// while held, as a keyboard's keys do.
import { pressKey } from './input.js';
import { pressKeys } from './key_feeder.js';
import { glyphOf, spokenNameOf, spokenSequenceOf } from './program_keys.js';
import { followStep } from './step.js';
import { measures } from './test_hooks.js';

const pad = document.getElementById('pad');
const toggle = document.getElementById('pad-toggle');
const repeating = new Set(['Up', 'Down', 'Left', 'Right']);
const repeatDelay = 450;  // ms, about a keyboard's
const repeatInterval = 110;

// Keys that do not show someone is typing to the programs.
const notTyping = new Set(['Tab', 'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'F11', 'F12',
  'ContextMenu', 'Unidentified']);

function show(shown) {
  delete pad.dataset.undecided;
  pad.hidden = !shown;
  toggle.setAttribute('aria-pressed', String(shown));
}

// A key's button shows its cap; a sequence's shows its label alone.
function button({ keys, label }) {
  const element = document.createElement('button');
  element.type = 'button';
  element.dataset.key = keys;
  const sequence = keys.includes(' ');
  element.setAttribute('aria-label', sequence ? `${label} (${spokenSequenceOf(keys)})` : `${spokenNameOf(keys)}: ${label}`);
  const cap = document.createElement('span');
  cap.className = 'cap';
  cap.textContent = sequence ? label : glyphOf(keys);
  element.append(cap);
  if (!sequence) {
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = label;
    // Read as two words ("Enter Lesen"), as the name says them.
    element.append(' ', caption);
  }
  return element;
}

let repeat = null;

function stopRepeating() {
  clearTimeout(repeat);
  clearInterval(repeat);
  repeat = null;
}

function press(keys) {
  if (keys.includes(' ')) pressKeys(keys);
  else pressKey(keys);
}

// A key held as the step changes goes with its button; the pad is made
// anew only when the keys change, so a held button stays under the finger.
let shownKeys = '';
followStep((step) => {
  const keys = JSON.stringify(step.keys);
  if (keys === shownKeys) return;
  shownKeys = keys;
  stopRepeating();
  pad.replaceChildren(...step.keys.map(button));
});

// A finger or a mouse presses at once (a click would come only when it is lifted).
pad.addEventListener('pointerdown', (event) => {
  const key = event.target.closest('button[data-key]')?.dataset.key;
  if (!key) return;
  event.preventDefault();
  stopRepeating();
  press(key);
  if (!repeating.has(key)) return;
  event.target.setPointerCapture?.(event.pointerId);
  // On the programs' clock, as a keyboard's repeat reaches them: faster
  // only while a test runs their clock faster (test_hooks.js).
  repeat = setTimeout(() => {
    repeat = setInterval(() => pressKey(key), repeatInterval / measures.clockRate);
  }, repeatDelay / measures.clockRate);
});
for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) window.addEventListener(type, stopRepeating, true);
// A button pressed from the keyboard or by a screen reader clicks without a pointer.
pad.addEventListener('click', (event) => {
  const key = event.target.closest('button[data-key]')?.dataset.key;
  if (key && event.detail === 0) press(key);
});

toggle.addEventListener('click', () => show(pad.hidden));
// At a touch's click, once the browser has read the tap and chosen what it
// clicks: the pad coming in moves the picture and the buttons, which must
// not move under the finger before then.
let touching = false;
window.addEventListener('pointerdown', (event) => {
  touching = (event.pointerType === 'touch' || event.pointerType === 'pen') && event.target !== toggle;
}, true);
window.addEventListener('click', () => {
  if (touching) show(true);
  touching = false;
}, true);
window.addEventListener('keydown', (event) => {
  if (!event.isTrusted || event.ctrlKey || event.metaKey || notTyping.has(event.key)) return;
  if (event.target.closest?.('button')) return;
  stopRepeating();
  show(false);
}, true);

show(window.matchMedia('(pointer: coarse)').matches);
