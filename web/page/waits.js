// The programs' waits: the host gives the browser control for a while, and
// a key ends the wait early.
let wakeUp = null;

// Resolves after that long, or at once when wake() comes.
export function sleep(milliseconds) {
  return new Promise((resolve) => {
    const finish = () => {
      clearTimeout(timer);
      wakeUp = null;
      resolve();
    };
    const timer = setTimeout(finish, milliseconds);
    wakeUp = finish;
  });
}

export function wake() {
  if (wakeUp) wakeUp();
}
