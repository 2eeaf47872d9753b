// A step that asks (the quit question) as a dialog beside the picture: its
// question, and a button for each answer that presses the answer's keys as
// the program takes them ("Ja": J, then Enter). It takes no focus of its
// own, so a typed answer still reaches the program, and shows where a key
// moves the focus into it.
import { pressKeys } from './key_feeder.js';
import { spokenSequenceOf } from './program_keys.js';
import { followStep } from './step.js';

const dialog = document.getElementById('question');
const questionText = document.getElementById('question-text');
const answers = document.getElementById('answers');

function answerButton({ keys, label }) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.dataset.keys = keys;
  button.title = spokenSequenceOf(keys);
  return button;
}

let shown = '';
followStep((step) => {
  dialog.hidden = !step.question;
  if (!step.question) {
    shown = '';
    return;
  }
  const question = step.texts.find((text) => text.name === 'question') ?? step.texts[0];
  questionText.textContent = question?.text ?? '';
  const keys = JSON.stringify(step.keys);
  if (keys === shown) return;
  shown = keys;
  answers.replaceChildren(...step.keys.map(answerButton));
});

answers.addEventListener('click', (event) => {
  const keys = event.target.closest('button[data-keys]')?.dataset.keys;
  if (keys) pressKeys(keys);
});
