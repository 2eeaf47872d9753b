// The touch keys: a pad of buttons with the keys the running program takes,
// each handed to the programs by its script name as a typed key would be.
// Shown from the start where the primary pointer is a finger, and at the
// first touch elsewhere; a key typed on a keyboard hides it until the next
// touch; "Tasten" in the key line shows or hides it at will. The arrows
// repeat while held, as a keyboard's keys do.
import { pressKey } from './input.js';
import { followProgramKeys, glyphOf, spokenNameOf } from './program_keys.js';

const pad = document.getElementById('pad');
const toggle = document.getElementById('pad-toggle');
const repeating = new Set(['Up', 'Down', 'Left', 'Right']);
const repeatDelay = 450;  // ms, about a keyboard's
const repeatInterval = 110;

// Keys that do not show someone is typing to the programs.
const notTyping = new Set(['Tab', 'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'F11', 'F12',
  'ContextMenu', 'Unidentified']);

function show(shown) {
  pad.hidden = !shown;
  toggle.setAttribute('aria-pressed', String(shown));
}

function button({ label }, key) {
  const element = document.createElement('button');
  element.type = 'button';
  element.dataset.key = key;
  element.setAttribute('aria-label', `${spokenNameOf(key)}: ${label}`);
  const cap = document.createElement('span');
  cap.className = 'cap';
  cap.textContent = glyphOf(key);
  const caption = document.createElement('span');
  caption.className = 'caption';
  caption.textContent = label;
  element.append(cap, caption);
  return element;
}

let repeat = null;

function stopRepeating() {
  clearTimeout(repeat);
  clearInterval(repeat);
  repeat = null;
}

// A key held as the program changes goes with its button.
followProgramKeys((keys) => {
  stopRepeating();
  pad.replaceChildren(...keys.flatMap((entry) => entry.keys.map((key) => button(entry, key))));
});

// A finger or a mouse presses at once (a click would come only when it is lifted).
pad.addEventListener('pointerdown', (event) => {
  const key = event.target.closest('button[data-key]')?.dataset.key;
  if (!key) return;
  event.preventDefault();
  stopRepeating();
  pressKey(key);
  if (!repeating.has(key)) return;
  event.target.setPointerCapture?.(event.pointerId);
  repeat = setTimeout(() => {
    repeat = setInterval(() => pressKey(key), repeatInterval);
  }, repeatDelay);
});
for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) window.addEventListener(type, stopRepeating, true);
// A button pressed from the keyboard or by a screen reader clicks without a pointer.
pad.addEventListener('click', (event) => {
  const key = event.target.closest('button[data-key]')?.dataset.key;
  if (key && event.detail === 0) pressKey(key);
});

toggle.addEventListener('click', () => show(pad.hidden));
window.addEventListener('pointerdown', (event) => {
  if ((event.pointerType === 'touch' || event.pointerType === 'pen') && event.target !== toggle) show(true);
}, true);
window.addEventListener('keydown', (event) => {
  if (!event.isTrusted || event.ctrlKey || event.metaKey || notTyping.has(event.key)) return;
  if (event.target.closest?.('button')) return;
  stopRepeating();
  show(false);
}, true);

show(window.matchMedia('(pointer: coarse)').matches);
