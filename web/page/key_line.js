// The key line below the picture: the keys the running step takes and what
// they do there ("↑ ↓ Land", "Enter Lesen", "J Enter Ja"), anew at each step.
// Keys of one label side by side share it.
import { glyphOf, spokenNameOf, spokenSequenceOf } from './program_keys.js';
import { followStep } from './step.js';

const line = document.getElementById('keys');

// A cap whose glyph a reader would not say as the key's name (↑) is a
// symbol named by its spoken name.
function cap(key) {
  const element = document.createElement('kbd');
  element.textContent = glyphOf(key);
  if (spokenNameOf(key) !== element.textContent) named(element, spokenNameOf(key));
  return element;
}

function named(element, name) {
  element.setAttribute('role', 'img');
  element.setAttribute('aria-label', name);
}

function item({ keys, label }) {
  const span = document.createElement('span');
  for (const sequence of keys) {
    const caps = sequence.split(' ').map(cap);
    if (caps.length > 1) {
      const group = document.createElement('span');
      named(group, spokenSequenceOf(sequence));
      group.append(...caps.flatMap((element, i) => (i > 0 ? [' ', element] : [element])));
      span.append(group, ' ');
    } else {
      span.append(caps[0], ' ');
    }
  }
  span.append(label);
  return span;
}

// Side by side, single keys of the same label ("↑ ↓ Land") are one item.
function items(keys) {
  const grouped = [];
  for (const key of keys) {
    const last = grouped.at(-1);
    if (last && last.label === key.label && !key.keys.includes(' ') && !last.keys[0].includes(' ')) {
      last.keys.push(key.keys);
    } else {
      grouped.push({ keys: [key.keys], label: key.label });
    }
  }
  return grouped;
}

followStep((step) => {
  line.replaceChildren(...items(step.keys).map(item));
});
