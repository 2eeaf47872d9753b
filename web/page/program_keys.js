// The keys each program takes, for the key line and the touch keys, named as
// in the headless host's scripts. Only names the programs' host lists (or
// single characters, which name themselves) are offered: a key the host
// cannot be handed is never shown.
import { programEvents } from './bridge.js';

// What a key does in that program; `line` marks those the key line names
// (J and N of the quit question and of the game's "Noch einmal?", and Enter
// on the viewer's last line, are for the touch keys only).
const keysOfPrograms = {
  LUMARO: [
    { keys: ['Up', 'Down'], label: 'Land', line: true },
    { keys: ['Enter'], label: 'Lesen', line: true },
    { keys: ['D'], label: 'Vorführung', line: true },
    { keys: ['Esc'], label: 'Beenden', line: true },
    { keys: ['J'], label: 'Ja' },
    { keys: ['N'], label: 'Nein' },
  ],
  PELIX: [
    { keys: ['Up', 'Down'], label: 'Zeile', line: true },
    { keys: ['F1'], label: 'Hilfe', line: true },
    { keys: ['F2'], label: 'Text', line: true },
    { keys: ['F3'], label: 'Drucken', line: true },
    { keys: ['Enter'], label: 'Spiel' },
    { keys: ['Esc'], label: 'Zurück', line: true },
  ],
  TOMBEL: [
    { keys: ['Left', 'Right'], label: 'Zeit', line: true },
    { keys: ['Up', 'Down'], label: '100 Jahre', line: true },
    { keys: ['Enter'], label: 'Setzen', line: true },
    { keys: ['Esc'], label: 'Zurück', line: true },
    { keys: ['J'], label: 'Ja' },
    { keys: ['N'], label: 'Nein' },
  ],
};
// The launcher, which runs first, becomes the menu.
const firstProgram = 'LUMARO';

const glyphs = { Up: '↑', Down: '↓', Left: '←', Right: '→', Space: 'Leertaste' };
const spokenNames = {
  Up: 'Pfeil nach oben', Down: 'Pfeil nach unten', Left: 'Pfeil nach links', Right: 'Pfeil nach rechts',
  Esc: 'Escape', Space: 'Leertaste',
};

// What a key's cap shows, and what a screen reader says for it.
export function glyphOf(name) {
  return glyphs[name] ?? name;
}

export function spokenNameOf(name) {
  return spokenNames[name] ?? name;
}

let known = null;  // until the programs' host has listed its names
let program = firstProgram;
const listeners = [];

function isKnown(name) {
  return known !== null && (known.has(name) || [...name].length === 1);
}

function currentKeys() {
  return (keysOfPrograms[program] ?? keysOfPrograms[firstProgram])
    .map((entry) => ({ ...entry, keys: entry.keys.filter(isKnown) }))
    .filter((entry) => entry.keys.length > 0);
}

function tell() {
  const keys = currentKeys();
  for (const listener of listeners) listener(keys);
}

// Calls `listener` with the running program's keys now and whenever they change.
export function followProgramKeys(listener) {
  listeners.push(listener);
  listener(currentKeys());
}

programEvents.addEventListener('keynames', (event) => {
  known = new Set(event.detail);
  tell();
});
programEvents.addEventListener('program', (event) => {
  if (event.detail === program) return;
  program = event.detail;
  tell();
});
