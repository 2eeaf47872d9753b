// Keys and touches on the page. Typed keys reach the programs through the
// host's own keydown handler on the window; the page notes them and lets
// the first one unlock the sound, as the first touch does. Keys the page
// hands in by name take the same way (pressKey; a tap on the picture
// presses what the step has there, step_taps.js). The page's buttons keep
// their Enter and Space, and a click on one leaves the focus where it was.
import { pressKey as handToPrograms } from './bridge.js';
import { speaker } from './speaker.js';
import { measures, remember } from './test_hooks.js';

window.addEventListener('keydown', (event) => {
  remember(measures.keys, { time: performance.now(), key: event.key });
  speaker.unlock();
}, true);
// Browsers let a touch start the sound only once the finger is lifted.
for (const type of ['pointerdown', 'pointerup']) window.addEventListener(type, () => speaker.unlock(), true);

// Before the host's handler on the window: what a focused button takes is not the programs'.
document.addEventListener('keydown', (event) => {
  if ((event.key === 'Enter' || event.key === ' ') && event.target.closest?.('button')) event.stopPropagation();
});
document.addEventListener('mousedown', (event) => {
  if (event.target.closest?.('button')) event.preventDefault();
});

// A key named as in the headless host's scripts (Up, Enter, J), pressed on the page.
export function pressKey(name) {
  remember(measures.keys, { time: performance.now(), key: name });
  speaker.unlock();
  return handToPrograms(name);
}

measures.press = pressKey;
// Whether the first key or touch has let the sound start.
measures.soundState = () => speaker.audio?.state ?? 'none';
