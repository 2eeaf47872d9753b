// The key line below the picture: the keys the running program takes and
// what they do there ("↑ ↓ Land", "Enter Lesen"), changed at each hand-over.
import { followProgramKeys, glyphOf, spokenNameOf } from './program_keys.js';

const line = document.getElementById('keys');

function item({ keys, label }) {
  const span = document.createElement('span');
  for (const key of keys) {
    const cap = document.createElement('kbd');
    cap.textContent = glyphOf(key);
    if (spokenNameOf(key) !== cap.textContent) cap.setAttribute('aria-label', spokenNameOf(key));
    span.append(cap, ' ');
  }
  span.append(label);
  return span;
}

followProgramKeys((keys) => {
  line.replaceChildren(...keys.filter((entry) => entry.line).map(item));
});
