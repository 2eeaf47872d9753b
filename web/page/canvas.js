// The emulated screen in the page. canvas#screen, never shown, holds it
// pixel for pixel (320x200, or 640x200 for the text screen) in the 16
// colours the host sends: tests and figures read it. `canvas` (#picture) is
// what the user sees: the screen enlarged to the canvas's size in display
// pixels, every screen pixel an even block (even_pixels.js), drawn by a
// worker from an OffscreenCanvas where the browser has one.
import { EvenPicture } from './even_pixels.js';

const screen = document.getElementById('screen');
const screenContext = screen.getContext('2d', { alpha: false, willReadFrequently: true });
export const canvas = document.getElementById('picture');

// Where the picture is drawn: the worker, or this page's own EvenPicture.
let worker = null;
let drawnHere = null;
if (canvas.transferControlToOffscreen && window.Worker) {
  const offscreen = canvas.transferControlToOffscreen();
  worker = new Worker(new URL('./picture_worker.js', import.meta.url), { type: 'module' });
  worker.postMessage({ canvas: offscreen }, [offscreen]);
} else {
  drawnHere = new EvenPicture(canvas);
}

function resize(size) {
  if (worker) worker.postMessage({ size });
  else drawnHere.resize(size.width, size.height);
}

// The largest length up to `available` CSS pixels that is a whole number of
// CSS pixels and of display pixels: a canvas of that size is drawn on the
// display pixel for pixel, at any pixel ratio (1.25 takes multiples of 4).
function wholeLength(available, ratio) {
  const most = Math.floor(available);
  for (let length = most; length > 0 && length > most - 64; --length) {
    if (Math.abs(length * ratio - Math.round(length * ratio)) < 1e-6) return length;
  }
  return most;
}

// The picture: the largest 4:3 canvas of such a size in the stage, which
// the page's style sizes (the window above the key line, or the full
// screen); anew whenever the stage or the pixel ratio (zoom, another
// display) changes.
const stage = document.getElementById('stage');
let stageBox = null;
let ratioQuery = null;
function fitPicture() {
  if (!stageBox) return;
  const ratio = window.devicePixelRatio || 1;
  const width = wholeLength(Math.min(stageBox.width, (stageBox.height * 4) / 3), ratio);
  const height = wholeLength(Math.min(stageBox.height, (stageBox.width * 3) / 4), ratio);
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  resize({ width: Math.round(width * ratio), height: Math.round(height * ratio) });
  ratioQuery?.removeEventListener('change', fitPicture);
  ratioQuery = window.matchMedia(`(resolution: ${ratio}dppx)`);
  ratioQuery.addEventListener('change', fitPicture);
}
new ResizeObserver(([entry]) => {
  stageBox = entry.contentRect;
  fitPicture();
}).observe(stage);

// The boxes of the screen (screenWidth x screenHeight) that changed, as x,
// y, width, height each, and their RGBA pixels one after another, which
// canvas#screen first takes the size of if it has another; one new picture.
export function paint(rgba, boxes, screenWidth, screenHeight) {
  if (screen.width !== screenWidth || screen.height !== screenHeight) {
    screen.width = screenWidth;
    screen.height = screenHeight;
  }
  // A copy of the programs' memory, which the worker then takes over.
  const pixels = new Uint8ClampedArray(rgba);
  const rectangles = Int32Array.from(boxes);
  for (let i = 0, at = 0; i < rectangles.length; i += 4) {
    const [x, y, width, height] = rectangles.subarray(i, i + 4);
    const length = width * height * 4;
    screenContext.putImageData(new ImageData(pixels.subarray(at, at + length), width, height), x, y);
    at += length;
  }
  if (worker) {
    worker.postMessage({ strips: { rgba: pixels.buffer, boxes: rectangles, screenWidth, screenHeight } },
                       [pixels.buffer, rectangles.buffer]);
  } else {
    drawnHere.putStrips(pixels, rectangles, screenWidth, screenHeight);
  }
}
