// Keys the page presses for the user, named as in the headless host's
// scripts: a sequence ("J Enter", "Down Down Down Enter") goes in one key
// at a time, the next once the program has told the step that key led to
// (or after a moment, for a key that changes nothing), as a user would
// type them. So the programs' keyboard queue of 15 keys never fills, and no
// key lands in a scroll of the viewer, which drops the keys typed during it.
import { programEvents } from './bridge.js';
import { pressKey } from './input.js';

const patience = 400;  // ms a key may go without a step before the next goes in

let waiting = [];
let timer = null;

function pressNext() {
  clearTimeout(timer);
  timer = null;
  const key = waiting.shift();
  if (key === undefined) return;
  pressKey(key);
  if (waiting.length > 0) timer = setTimeout(pressNext, patience);
}

// Presses the keys one after another; a new sequence takes the place of
// what is left of the one before.
export function pressKeys(sequence) {
  waiting = sequence.split(' ').filter((key) => key !== '');
  pressNext();
}

// One more key after those still waiting (a swipe's presses, unit by unit).
export function addKey(key) {
  waiting.push(key);
  if (timer === null) pressNext();
}

// The step arrives while the program runs; the next key goes in once it
// waits again.
programEvents.addEventListener('step', () => {
  if (timer !== null && waiting.length > 0) {
    clearTimeout(timer);
    timer = setTimeout(pressNext, 0);
  }
});
