// A printout of the viewer (F3) as the printer gets it: the print view shows
// its lines in a monospaced font, on pages of 64 lines as the printout fills
// them, each under the page's title and the date, and opens the browser's
// print dialog (the system's print sheet on a tablet), which prints only
// those pages (print.css). The view also saves the printout as a UTF-8 text
// file, and its status line says what happened. While it shows, the keys
// are the view's: the programs go on beneath it.
import { hideCover, showCover } from './covers.js';

const view = document.getElementById('printout');
const pagesBox = document.getElementById('printout-pages');
const status = document.getElementById('printout-status');
const printButton = document.getElementById('printout-print');
const saveButton = document.getElementById('printout-save');
const closeButton = document.getElementById('printout-close');
const linesPerPage = 64;

let current = null;  // { name, bytes, size } of the printout shown: its file name, text and what it fills

function pagesOf(lines) {
  const pages = [];
  for (let first = 0; first < lines.length; first += linesPerPage) pages.push(lines.slice(first, first + linesPerPage));
  return pages;
}

function pageElement(lines, number, count, heading) {
  const page = document.createElement('section');
  page.className = 'printout-page';
  page.setAttribute('aria-label', `Seite ${number} von ${count}`);
  const header = document.createElement('p');
  header.className = 'printout-header';
  header.textContent = `${heading} · Seite ${number} von ${count}`;
  const text = document.createElement('pre');
  text.textContent = lines.join('\n');
  page.append(header, text);
  return page;
}

function printedLines(bytes) {
  const lines = new TextDecoder().decode(bytes).split('\n');
  if (lines.at(-1) === '') lines.pop();
  return lines;
}

function heading() {
  const date = new Date().toLocaleString('de-DE', { dateStyle: 'long', timeStyle: 'short' });
  return `${document.title} · Ausdruck vom ${date}`;
}

function tell(text) {
  status.textContent = text;
}

function print() {
  tell(`Ausdruck: ${current.size}. Der Druckdialog des Browsers ist offen.`);
  window.print();
}

function saveAsFile() {
  const url = URL.createObjectURL(new Blob([current.bytes], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = current.name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  tell(`Als Datei gespeichert (im Ordner für Downloads): ${current.name}`);
}

function close() {
  current = null;
  hideCover(view);
}

// The printout `bytes` (UTF-8), to be saved as `name`.
export function printout(name, bytes) {
  const pages = pagesOf(printedLines(bytes));
  current = { name, bytes, size: pages.length === 1 ? '1 Seite' : `${pages.length} Seiten` };
  const top = heading();
  pagesBox.replaceChildren(...pages.map((lines, i) => pageElement(lines, i + 1, pages.length, top)));
  pagesBox.scrollTop = 0;
  showCover(view);
  // The arrow keys scroll the pages from here, Esc closes.
  pagesBox.focus();
  // Once the view is drawn, and after the program's key has been taken.
  setTimeout(print);
}

printButton.addEventListener('click', print);
saveButton.addEventListener('click', saveAsFile);
closeButton.addEventListener('click', close);
window.addEventListener('afterprint', () => {
  if (current) tell(`Ausdruck: ${current.size}. Der Druckdialog ist geschlossen; „Drucken“ öffnet ihn wieder.`);
});
// Before the programs' handler on the window: a key on the view is not theirs.
document.addEventListener('keydown', (event) => {
  if (view.hidden) return;
  event.stopPropagation();
  if (event.key === 'Escape') close();
}, true);
