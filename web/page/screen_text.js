// The text of the screen for reading by hand (#screen-text): the rows of
// the visible screen as the host reads them off its character grid, without
// the block and line graphics, one element a row. It announces nothing (the
// steps' texts are what a screen reader hears, announcer.js). A row appears
// once it has stood still for a moment: a running line, or letters that
// come one by one, are left out while they move, and the mirror changes at
// most a few times a second.
import { programEvents } from './bridge.js';

const mirror = document.getElementById('screen-text');
// A row must stand still this long (ms) before it is read. A row that keeps
// changing (a running line moves every few tenths of a second, and the
// host's text arrives up to a quarter second late) must stand still much
// longer, so that a late or slow update never lets it slip through.
const settle = 500;
const settleMoving = 2000;
const movingWindow = 3000;  // ms over which a row's changes are counted

// Shades, blocks, frames and other drawing characters of the PC's set say
// nothing read aloud.
const graphics = /[\u2500-\u25ff]/g;

export function readableRow(row) {
  return row.replace(graphics, ' ').replace(/\s+/g, ' ').trim();
}

let rows = [];  // { text, since, changes } of each row of the screen, read or not
let timer = null;

function settleTime(row, now) {
  const recent = row.changes.filter((time) => now - time < movingWindow).length;
  return recent >= 2 ? settleMoving : settle;
}

function showSettledRows() {
  timer = null;
  const now = performance.now();
  let waiting = false;
  while (mirror.children.length < rows.length) {
    const element = document.createElement('p');
    element.dataset.row = '';
    element.hidden = true;
    mirror.append(element);
  }
  const put = (element, text) => {
    element.dataset.row = text;
    element.textContent = text;
    element.hidden = text === '';
  };
  rows.forEach((row, i) => {
    const element = mirror.children[i];
    if (element.dataset.row === row.text) return;
    if (now - row.since >= settleTime(row, now)) {
      put(element, row.text);
    } else {
      // What the row said before is gone from the screen.
      if (element.dataset.row !== '') put(element, '');
      waiting = true;
    }
  });
  for (let i = rows.length; i < mirror.children.length; ++i) put(mirror.children[i], '');
  if (waiting) timer = setTimeout(showSettledRows, settle);
}

programEvents.addEventListener('screentext', (event) => {
  const now = performance.now();
  const lines = event.detail.split('\n');
  if (lines.at(-1) === '') lines.pop();
  rows = lines.map((line, i) => {
    const text = readableRow(line);
    const before = rows[i];
    if (before?.text === text) return before;
    const changes = (before?.changes ?? []).filter((time) => now - time < movingWindow);
    changes.push(now);
    return { text, since: now, changes };
  });
  if (timer === null) timer = setTimeout(showSettledRows, settle);
});
