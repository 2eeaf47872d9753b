// With a game in the browser's storage the page asks before the programs
// start whether to go on with it or to begin anew; nothing stored is
// dropped without that choice.
import { canvas } from './canvas.js';
import { hideLoading } from './covers.js';

const cover = document.getElementById('choice');
const summaryLine = document.getElementById('choice-summary');
const continueButton = document.getElementById('continue');
const newGameButton = document.getElementById('new-game');

// Resolves to true for "Weiterspielen", false for "Neues Spiel".
export function askToContinue(summary) {
  summaryLine.textContent = summary;
  hideLoading();
  cover.hidden = false;
  continueButton.focus();
  return new Promise((resolve) => {
    const answer = (goOn) => {
      continueButton.onclick = null;
      newGameButton.onclick = null;
      cover.hidden = true;
      canvas.focus();
      resolve(goOn);
    };
    continueButton.onclick = () => answer(true);
    newGameButton.onclick = () => answer(false);
  });
}

// What the address asks for: ?continue goes on, ?new begins anew, else the page asks.
export function startArguments() {
  const query = new URLSearchParams(location.search);
  if (query.has('continue')) return ['--continue'];
  if (query.has('new')) return ['--new'];
  return [];
}
