// The canvas that holds the emulated screen pixel for pixel (320x200, or
// 640x200 for the text screen), in the 16 colours the host sends.
export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });

// RGBA pixels into a region of the screen, which first takes the screen's
// size if the canvas has another.
export function paint(rgba, x, y, width, height, screenWidth, screenHeight) {
  if (canvas.width !== screenWidth || canvas.height !== screenHeight) {
    canvas.width = screenWidth;
    canvas.height = screenHeight;
  }
  const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
  context.putImageData(new ImageData(pixels, width, height), x, y);
}
