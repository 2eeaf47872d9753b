// The worker that draws the shown picture: the page hands it the shown
// canvas as an OffscreenCanvas, its size on the display, and each new
// picture of the screen as the boxes that changed. Drawn here, the picture
// reaches the display without the page's main thread.
import { EvenPicture } from './even_pixels.js';

let picture = null;

self.onmessage = ({ data }) => {
  if (data.canvas) picture = new EvenPicture(data.canvas);
  if (!picture) return;
  if (data.size) picture.resize(data.size.width, data.size.height);
  if (data.strips) {
    const { rgba, boxes, screenWidth, screenHeight } = data.strips;
    picture.putStrips(new Uint8Array(rgba), boxes, screenWidth, screenHeight);
  }
};
