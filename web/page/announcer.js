// What a screen reader hears of the steps: one polite live region that says
// a step's texts once, as they change. A new step is said whole; the same
// step told again is said from its first text that differs from what was
// told before (the answer of the question, not the question again; a
// demonstration's new paragraph, not its title; the current line with its
// label, not the document's name), and not at all when nothing differs. The
// row mirror of the screen (screen_text.js) announces nothing.
import { followStep } from './step.js';
import { measures, remember } from './test_hooks.js';

const region = document.getElementById('announcement');
let before = null;

function sameText(a, b) {
  return a !== undefined && b !== undefined && a.name === b.name && a.text === b.text;
}

function textsToSay(step) {
  if (!before || before.program !== step.program || before.step !== step.step) return step.texts;
  let first = 0;
  while (first < step.texts.length && sameText(step.texts[first], before.texts[first])) first += 1;
  return step.texts.slice(first);
}

// Lines that end without a stop are read with one, so a reader pauses there.
function spoken(texts) {
  return texts.map(({ text }) => (/[.!?:]$/.test(text) ? text : `${text}.`)).join(' ');
}

followStep((step) => {
  const texts = textsToSay(step);
  before = step;
  if (texts.length === 0) return;
  const text = spoken(texts);
  region.textContent = text;
  remember(measures.announcements, { time: performance.now(), step: step.step, text });
});
