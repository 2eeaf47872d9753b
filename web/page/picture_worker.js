// The worker that draws the shown picture: the page hands it the shown
// canvas as an OffscreenCanvas, its size on the display, and each new
// picture of the screen as its changed region. Drawn here, the picture
// reaches the display without the page's main thread.
import { EvenPicture } from './even_pixels.js';

let picture = null;

self.onmessage = ({ data }) => {
  if (data.canvas) picture = new EvenPicture(data.canvas);
  if (!picture) return;
  if (data.size) picture.resize(data.size.width, data.size.height);
  if (data.region) {
    const { rgba, x, y, width, height, screenWidth, screenHeight } = data.region;
    picture.put(new Uint8Array(rgba), x, y, width, height, screenWidth, screenHeight);
  }
};
