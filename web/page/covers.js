// What the page lays over the picture: "wird geladen" until the first
// picture, "Das Programm ist beendet." with its button, a failure in place
// of the picture, and a note line at its foot (a status message, on a
// background of its own so that it reads over any picture).
//
// A cover owns the page while it shows: what lies under it (the picture and
// its parts for screen readers, the key line and the touch keys) is inert,
// not focusable, not heard and not pressed; once the last cover goes, the
// picture has the focus again.
import { canvas } from './canvas.js';

const loading = document.getElementById('loading');
const endedCover = document.getElementById('ended');
const restartButton = document.getElementById('restart');
const failure = document.getElementById('failure');
const note = document.getElementById('note');
const covers = [...document.querySelectorAll('.cover')];
const underneath = ['picture', 'regions', 'question', 'keys', 'pad']
  .map((id) => document.getElementById(id)).filter((element) => element !== null);

function coverUnderneath() {
  const covered = covers.some((cover) => !cover.hidden);
  for (const element of underneath) element.inert = covered;
  return covered;
}

export function showCover(cover) {
  cover.hidden = false;
  coverUnderneath();
}

export function hideCover(cover) {
  if (cover.hidden) return;
  cover.hidden = true;
  if (!coverUnderneath()) canvas.focus();
}

export function hideLoading() {
  hideCover(loading);
}

export function showFailure(text) {
  failure.textContent = text;
  showCover(failure);
  hideCover(loading);
  hideCover(endedCover);
}

// A note at the picture's foot, said by screen readers as it comes.
export function tell(text) {
  note.textContent = text;
}

// "Das Programm ist beendet." until its button is pressed.
export function waitForRestart() {
  showCover(endedCover);
  restartButton.focus();
  return new Promise((resolve) => {
    restartButton.addEventListener('click', () => {
      hideCover(endedCover);
      resolve();
    }, { once: true });
  });
}

// The page starts under "wird geladen".
coverUnderneath();
