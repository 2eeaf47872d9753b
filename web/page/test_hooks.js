// What tests and the figures read of the page (window.orvelant): the latest
// frames, keys, tones (as the host sent them, and as the speaker scheduled
// them on the audio clock) and writes to the storage with their times, how
// many frames were shown and how often the programs slept, the key names
// the programs take, the running program, the screen's text, the steps told
// (the last one, and the latest with their times) and what the screen
// reader was told to say; the rate of the programs' clock; and the page's
// events of the programs (bridge.js).
export const measures = {
  frames: [],
  keys: [],
  tones: [],
  scheduled: [],
  syncs: [],
  shown: 0,
  sleeps: 0,
  keyNames: [],
  program: '',
  screenText: '',
  step: null,
  steps: [],
  announcements: [],
};

// Keeps the last `length` entries of a list.
export function remember(list, entry, length = 64) {
  list.push(entry);
  if (list.length > length) list.shift();
}

// The programs' clock, and the touch keys' repeat with it, runs this many
// times as fast while a test sets it (window.orvelant.clockRate = 8), so
// that it plays the introduction in seconds; 1 otherwise.
measures.clockRate = 1;

window.orvelant = measures;
