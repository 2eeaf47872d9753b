// What the page lays over the picture: "wird geladen" until the first
// picture, "Das Programm ist beendet." with its button, a failure in place
// of the picture, and a note line at its foot (a status message, on a
// background of its own so that it reads over any picture).
import { canvas } from './canvas.js';

const loading = document.getElementById('loading');
const endedCover = document.getElementById('ended');
const restartButton = document.getElementById('restart');
const failure = document.getElementById('failure');
const note = document.getElementById('note');

export function hideLoading() {
  loading.hidden = true;
}

export function showFailure(text) {
  failure.textContent = text;
  failure.hidden = false;
  loading.hidden = true;
  endedCover.hidden = true;
}

// A note at the picture's foot, said by screen readers as it comes.
export function tell(text) {
  note.textContent = text;
}

// "Das Programm ist beendet." until its button is pressed.
export function waitForRestart() {
  endedCover.hidden = false;
  restartButton.focus();
  return new Promise((resolve) => {
    restartButton.addEventListener('click', () => {
      endedCover.hidden = true;
      canvas.focus();
      resolve();
    }, { once: true });
  });
}
