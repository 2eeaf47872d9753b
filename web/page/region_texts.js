// The told regions' texts where a screen reader finds them: over the
// picture, each region that has one is a labelled part of it ("Flagge
// Lettlands", "Umriss Lettlands") at the region's place, so touch
// exploration finds the flags and the map; they let every tap through to
// the picture. The layer has the picture's place and size (page.css).
import { followStep } from './step.js';

const layer = document.getElementById('regions');
const screenWidth = 320;
const screenHeight = 200;

function part({ name, box: [x1, y1, x2, y2], text }) {
  const element = document.createElement('div');
  element.setAttribute('role', 'img');
  element.setAttribute('aria-label', text);
  element.dataset.region = name;
  Object.assign(element.style, {
    left: `${(100 * x1) / screenWidth}%`,
    top: `${(100 * y1) / screenHeight}%`,
    width: `${(100 * (x2 - x1 + 1)) / screenWidth}%`,
    height: `${(100 * (y2 - y1 + 1)) / screenHeight}%`,
  });
  return element;
}

let shown = '';
followStep((step) => {
  const parts = step.regions.filter((region) => region.text !== '');
  const key = JSON.stringify(parts.map(({ name, box, text }) => [name, box, text]));
  if (key === shown) return;
  shown = key;
  layer.replaceChildren(...parts.map(part));
});
