// The running program's step, as it tells it (bridge.js's 'step' events),
// for the parts of the page that follow it: the key line, the touch keys,
// the taps on the picture, the question, the regions' texts and what a
// screen reader hears. Only keys the programs' host lists are offered (and
// single characters, which name themselves); a region whose keys are not
// is left without keys. A program that tells no step of its own (the game
// stand-in) is offered Esc, which takes every program back.
import { programEvents } from './bridge.js';

const nothing = { program: '', step: '', question: false, keys: [], regions: [], texts: [] };
const untold = { ...nothing, keys: [{ keys: 'Esc', label: 'Zurück' }] };

let known = null;  // until the programs' host has listed its names
let told = nothing;
let running = '';  // the program that has shown a picture since the last step ended
const listeners = [];

function isKnown(keys) {
  return known !== null && keys.split(' ').every((name) => known.has(name) || [...name].length === 1);
}

function offered() {
  const step = told.step === '' && running !== '' ? { ...untold, program: running } : told;
  return {
    ...step,
    keys: step.keys.filter((key) => isKnown(key.keys)),
    regions: step.regions.map((region) => (region.keys === '' || isKnown(region.keys) ? region : { ...region, keys: '' })),
  };
}

let current = offered();

function tell() {
  current = offered();
  for (const listener of listeners) listener(current);
}

// The step now.
export function currentStep() {
  return current;
}

// Calls `listener` with the step now and whenever a step is told.
export function followStep(listener) {
  listeners.push(listener);
  listener(current);
}

programEvents.addEventListener('keynames', (event) => {
  known = new Set(event.detail);
  tell();
});
programEvents.addEventListener('step', (event) => {
  told = event.detail;
  // An empty step: the program has ended; the next one shows itself.
  if (told.step === '') running = '';
  tell();
});
programEvents.addEventListener('program', (event) => {
  running = event.detail;
  if (told.step === '') tell();
});
