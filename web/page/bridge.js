// The bridge between the page and the programs. `page` is the one object
// the programs' host calls (Module.page, hosts/browser/browser_page.cpp);
// pressKey is the page's one call into the programs. What the host says of
// the running program and of the screen's text goes out as events, for the
// parts of the page that follow them.
import { paint } from './canvas.js';
import { hideLoading, showFailure, tell, waitForRestart } from './covers.js';
import { printout } from './printouts.js';
import { speaker } from './speaker.js';
import { askHowToStart } from './start_choice.js';
import { storeFile, storeFolder } from './storage.js';
import { measures, remember } from './test_hooks.js';
import { onceWaiting, sleep, wake } from './waits.js';

// 'keynames' (detail: the script names of the keys the programs can be
// handed, besides single characters) once at the start, 'program' (detail:
// LUMARO, PELIX, TOMBEL) at each start and hand-over, 'screentext' (detail:
// the lines of the visible screen) when they change, 'step' (detail: what
// the running step shows, as the headless host logs it: program, step,
// question, keys, regions, texts) each time a step is told, and an empty
// step (step "") when a program ends.
export const programEvents = new EventTarget();
// Tests that play the host's part tell the page's modules through it too.
measures.programEvents = programEvents;

// The programs' events go out in their order once the running program
// waits again, so that the picture it shows before that wait goes to the
// canvas before the page's parts follow the step: the key line, the touch
// keys and the screen's text cost a slow tablet milliseconds of its own.
function send(type, detail) {
  const event = new CustomEvent(type, { detail });
  onceWaiting(() => programEvents.dispatchEvent(event));
}

let programs = null;

export function connect(module) {
  programs = module;
}

// Hands a key, named as in the headless host's scripts (Up, Enter, J), to
// the programs the way a typed key goes; false when nothing took it. The
// name is put on the programs' stack and given back at once (ccall would
// keep it until the programs end, as they are always in a wait).
export function pressKey(name) {
  if (programs === null) return false;
  const top = programs.stackSave();
  try {
    const size = programs.lengthBytesUTF8(name) + 1;
    const text = programs.stackAlloc(size);
    programs.stringToUTF8(name, text, size);
    return programs._orvelant_press_key(text) === 1;
  } finally {
    programs.stackRestore(top);
  }
}

export function fail(text) {
  speaker.silence();
  showFailure(text);
}

export const page = {
  // The programs' clock against the machine's (1 but in tests, see test_hooks.js).
  get clockRate() {
    return measures.clockRate;
  },

  // A new picture: the boxes of the screen (screenWidth x screenHeight) that
  // changed, with their pixels one after another; the page notes the time
  // and the program (for the figures of the hand-over).
  show(rgba, boxes, screenWidth, screenHeight, program) {
    paint(rgba, boxes, screenWidth, screenHeight);
    remember(measures.frames, { time: performance.now(), program, width: screenWidth, height: screenHeight });
    measures.shown += 1;
    if (measures.shown === 1) {
      hideLoading();
      (window.requestIdleCallback || setTimeout)(() => speaker.prepare(), { timeout: 3000 });
    }
  },

  keyNames(text) {
    const names = text.split('\n').filter((name) => name !== '');
    measures.keyNames = names;
    send('keynames', names);
  },

  program(name) {
    measures.program = name;
    send('program', name);
  },

  step(json) {
    const step = JSON.parse(json);
    measures.step = step;
    remember(measures.steps, { time: performance.now(), ...step });
    send('step', step);
  },

  screenText(text) {
    measures.screenText = text;
    send('screentext', text);
  },

  sleep,
  wake,
  storeFile,
  storeFolder,

  tone(start, frequency, duration) {
    remember(measures.tones, { start, frequency, duration }, 128);
    speaker.tone(start, frequency, duration);
  },

  silence() {
    speaker.silence();
  },

  printout,

  askHowToStart,
  tell,

  ended() {
    speaker.silence();
    return waitForRestart();
  },

  fail,
};
