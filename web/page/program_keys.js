// What a key's cap shows and what a screen reader says for it, for the key
// line, the touch keys and the question's buttons; keys named as in the
// headless host's scripts (Up, Enter, J). Which keys a program takes, and
// what they do there, its step says (step.js).
const glyphs = { Up: '↑', Down: '↓', Left: '←', Right: '→', Space: 'Leertaste' };
// Where a cap shows a word (Esc, Enter, F1), the reader says that word, so
// that what is heard is what is seen.
const spokenNames = {
  Up: 'Pfeil nach oben', Down: 'Pfeil nach unten', Left: 'Pfeil nach links', Right: 'Pfeil nach rechts',
  Space: 'Leertaste',
};

export function glyphOf(name) {
  return glyphs[name] ?? name;
}

export function spokenNameOf(name) {
  return spokenNames[name] ?? name;
}

// A sequence of keys ("J Enter") as a reader hears it: "J, dann Enter".
export function spokenSequenceOf(keys) {
  return keys.split(' ').map(spokenNameOf).join(', dann ');
}
