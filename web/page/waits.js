// The programs' waits: the host gives the browser control for a while, and
// a key ends the wait early. The tests count them.
import { measures } from './test_hooks.js';

let wakeUp = null;
let halted = false;

// Resolves after that long (a negative time: only by wake()), or at once
// when wake() comes; never once halted.
export function sleep(milliseconds) {
  measures.sleeps += 1;
  return new Promise((resolve) => {
    const finish = () => {
      if (halted) return;
      clearTimeout(timer);
      wakeUp = null;
      resolve();
    };
    const timer = milliseconds >= 0 ? setTimeout(finish, milliseconds) : null;
    wakeUp = finish;
  });
}

export function wake() {
  if (wakeUp) wakeUp();
}

// The programs wait for ever from now on (their run has gone to another tab).
export function halt() {
  halted = true;
  wakeUp = null;
}

// What the page does for the running program once it waits again (a
// microtask after its run), in the order it was asked: the picture it shows
// before that wait goes to the canvas first.
const afterRun = [];

function runWaiting() {
  for (const task of afterRun.splice(0)) task();
}

export function onceWaiting(task) {
  if (afterRun.push(task) === 1) queueMicrotask(runWaiting);
}
