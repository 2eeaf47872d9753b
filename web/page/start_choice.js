// With a game in the browser's storage the page asks before the programs
// start whether to go on with it or to begin anew, with the title and the
// introduction or at once on the main screen; nothing stored is dropped
// without that choice.
import { hideCover, hideLoading, showCover } from './covers.js';

const cover = document.getElementById('choice');
const summaryLine = document.getElementById('choice-summary');
const continueButton = document.getElementById('continue');
const newGameButton = document.getElementById('new-game');
const skipIntroButton = document.getElementById('new-game-skip-intro');

// The answers, as the launcher takes them (launcher/page_main.cpp).
export const StartChoice = { continueGame: 0, newGame: 1, newGameAtMainScreen: 2 };

// Resolves to the StartChoice of the button pressed: "Weiterspielen",
// "Neues Spiel" or "Neues Spiel ohne Einführung".
export function askHowToStart(summary) {
  summaryLine.textContent = summary;
  hideLoading();
  showCover(cover);
  continueButton.focus();
  return new Promise((resolve) => {
    const answer = (choice) => {
      continueButton.onclick = null;
      newGameButton.onclick = null;
      skipIntroButton.onclick = null;
      hideCover(cover);
      resolve(choice);
    };
    continueButton.onclick = () => answer(StartChoice.continueGame);
    newGameButton.onclick = () => answer(StartChoice.newGame);
    skipIntroButton.onclick = () => answer(StartChoice.newGameAtMainScreen);
  });
}

// What the address asks for: ?continue goes on, ?new begins anew (and
// ?new&skip-intro at once on the main screen), else the page asks; a run
// moved here from another tab goes on whatever it says.
export function startArguments(movedHere) {
  if (movedHere) return ['--continue'];
  const query = new URLSearchParams(location.search);
  if (query.has('continue')) return ['--continue'];
  if (query.has('new')) return query.has('skip-intro') ? ['--new', '--skip-intro'] : ['--new'];
  return [];
}
