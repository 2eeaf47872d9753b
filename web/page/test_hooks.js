// What tests and the figures read of the page (window.orvelant): the latest
// frames, keys, tones (as the host sent them, and as the speaker scheduled
// them on the audio clock) and writes to the storage with their times, how
// many frames were shown, the key names the programs take, the running
// program, the screen's text and the steps told (the last one, and the
// latest with their times).
export const measures = {
  frames: [],
  keys: [],
  tones: [],
  scheduled: [],
  syncs: [],
  shown: 0,
  keyNames: [],
  program: '',
  screenText: '',
  step: null,
  steps: [],
};

// Keeps the last `length` entries of a list.
export function remember(list, entry, length = 64) {
  list.push(entry);
  if (list.length > length) list.shift();
}

window.orvelant = measures;
