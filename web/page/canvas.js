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

// The canvas's size in display pixels, whenever it changes (window, full
// screen, zoom). Browsers that do not report that box give its CSS size at
// the device's pixel ratio.
const sizes = new ResizeObserver(([entry]) => {
  const box = entry.devicePixelContentBoxSize?.[0];
  if (box) {
    resize({ width: box.inlineSize, height: box.blockSize });
  } else {
    const ratio = window.devicePixelRatio || 1;
    resize({ width: Math.round(entry.contentRect.width * ratio), height: Math.round(entry.contentRect.height * ratio) });
  }
});
try {
  sizes.observe(canvas, { box: 'device-pixel-content-box' });
} catch {
  sizes.observe(canvas);
}

// RGBA pixels of a region of the screen (screenWidth x screenHeight), which
// canvas#screen first takes the size of if it has another; one new picture.
export function paint(rgba, x, y, width, height, screenWidth, screenHeight) {
  if (screen.width !== screenWidth || screen.height !== screenHeight) {
    screen.width = screenWidth;
    screen.height = screenHeight;
  }
  // A copy of the programs' memory, which the worker then takes over.
  const pixels = new Uint8ClampedArray(rgba);
  screenContext.putImageData(new ImageData(pixels, width, height), x, y);
  const region = { rgba: pixels.buffer, x, y, width, height, screenWidth, screenHeight };
  if (worker) worker.postMessage({ region }, [pixels.buffer]);
  else drawnHere.put(pixels, x, y, width, height, screenWidth, screenHeight);
}
