// The emulated screen enlarged to the picture's size on the display, every
// screen pixel an even block as in the desktop's window: the largest whole
// multiple that fits by repeating pixels, and the rest of the factor by
// blending. Each display pixel takes the enlarged pixels it covers by their
// share of it; as it covers at most one enlarged pixel's width, a block's
// edge is soft over one display pixel at most, and blocks differ by one
// display pixel at most.

const fullShare = 256;

// One axis: for every display pixel the screen pixel it shows, the next one
// and that one's share in 1/256 (0: the first alone); for every screen pixel
// the display pixels [from, to) that show any of it.
export function axisMap(screenLength, displayLength) {
  const multiple = Math.max(1, Math.floor(displayLength / screenLength));
  const enlarged = multiple * screenLength;
  const first = new Uint16Array(displayLength);
  const share = new Uint16Array(displayLength);
  const from = new Int32Array(screenLength).fill(-1);
  const to = new Int32Array(screenLength).fill(0);
  // In 1/displayLength of an enlarged pixel: display pixel j covers
  // [j * enlarged, (j + 1) * enlarged), screen pixel i [i, i + 1) * multiple * displayLength.
  const block = multiple * displayLength;
  for (let j = 0; j < displayLength; ++j) {
    const start = j * enlarged;
    const i = Math.min(screenLength - 1, Math.floor(start / block));
    const over = start + enlarged - (i + 1) * block;
    const next = i + 1 < screenLength && over > 0 ? Math.round((over * fullShare) / enlarged) : 0;
    first[j] = next === fullShare ? i + 1 : i;
    share[j] = next === fullShare ? 0 : next;
    for (const shown of share[j] ? [first[j], first[j] + 1] : [first[j]]) {
      if (from[shown] < 0) from[shown] = j;
      to[shown] = j + 1;
    }
  }
  // A screen pixel that a small display leaves out has an empty span where it would be.
  for (let i = 0, next = 0; i < screenLength; ++i) {
    if (from[i] < 0) from[i] = to[i] = next;
    next = to[i];
  }
  return { first, share, from, to };
}

// `b` blended into `a` by share/256, byte by byte (RGBA in a 32-bit word).
function blend(a, b, share) {
  const keep = fullShare - share;
  const even = ((((a & 0x00ff00ff) * keep + (b & 0x00ff00ff) * share) >>> 8) & 0x00ff00ff);
  const odd = ((((a >>> 8) & 0x00ff00ff) * keep + ((b >>> 8) & 0x00ff00ff) * share) & 0xff00ff00);
  return (even | odd) >>> 0;
}

// The picture on a canvas (an OffscreenCanvas in the picture's worker, or
// the shown canvas itself), kept from the screen's pixels: a change of the
// screen redraws only the display pixels that show it.
export class EvenPicture {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.screen = null;  // the screen's RGBA pixels, one 32-bit word each
    this.screenWidth = 0;
    this.screenHeight = 0;
    this.width = 0;
    this.height = 0;
    this.image = null;  // the whole picture on the display
    this.rows = null;  // every screen row enlarged across the display, as words
    this.draws = 0;
  }

  // The picture's size on the display in its pixels.
  resize(width, height) {
    if (width === this.width && height === this.height) return;
    this.width = width;
    this.height = height;
    this.canvas.width = width;
    this.canvas.height = height;
    this.image = width > 0 && height > 0 ? new ImageData(width, height) : null;
    this.fit();
    this.drawAll();
  }

  // The boxes of the screen that changed (x, y, width, height each) and
  // their RGBA pixels one after another (screenWidth x screenHeight, which
  // the picture takes first if it had another size): only they are drawn anew.
  putStrips(rgba, boxes, screenWidth, screenHeight) {
    if (screenWidth !== this.screenWidth || screenHeight !== this.screenHeight) {
      this.screenWidth = screenWidth;
      this.screenHeight = screenHeight;
      this.screen = new Uint32Array(screenWidth * screenHeight);
      this.fit();
    }
    const words = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.byteLength / 4);
    for (let i = 0, at = 0; i < boxes.length; i += 4) {
      const [x, y, width, height] = boxes.subarray(i, i + 4);
      for (let row = 0; row < height; ++row, at += width) {
        this.screen.set(words.subarray(at, at + width), (y + row) * screenWidth + x);
      }
    }
    for (let i = 0; i < boxes.length; i += 4) {
      const [x, y, width, height] = boxes.subarray(i, i + 4);
      this.draw(x, x + width - 1, y, y + height - 1);
    }
  }

  fit() {
    if (!this.image || !this.screen) {
      this.columns = this.lines = null;
      return;
    }
    this.columns = axisMap(this.screenWidth, this.width);
    this.lines = axisMap(this.screenHeight, this.height);
    this.rows = new Uint32Array(this.screenHeight * this.width);
  }

  drawAll() {
    if (this.screen) this.draw(0, this.screenWidth - 1, 0, this.screenHeight - 1);
  }

  // Screen pixels x0..x1, y0..y1 (inclusive) anew on the display.
  draw(x0, x1, y0, y1) {
    if (!this.columns) return;
    const { columns, lines, width, screen, screenWidth, rows } = this;
    const left = columns.from[x0];
    const right = columns.to[x1];
    const top = lines.from[y0];
    const bottom = lines.to[y1];
    if (left >= right || top >= bottom) return;
    // The screen rows that the display rows blend in, one beyond each edge.
    const lastRow = Math.min(this.screenHeight - 1, y1 + 1);
    for (let y = Math.max(0, y0 - 1); y <= lastRow; ++y) {
      const source = y * screenWidth;
      const target = y * width;
      for (let j = left; j < right; ++j) {
        const i = source + columns.first[j];
        rows[target + j] = columns.share[j] ? blend(screen[i], screen[i + 1], columns.share[j]) : screen[i];
      }
    }
    const out = new Uint32Array(this.image.data.buffer);
    for (let r = top; r < bottom; ++r) {
      const a = lines.first[r] * width;
      const share = lines.share[r];
      const at = r * width;
      if (!share) {
        out.set(rows.subarray(a + left, a + right), at + left);
        continue;
      }
      const b = a + width;
      for (let j = left; j < right; ++j) out[at + j] = blend(rows[a + j], rows[b + j], share);
    }
    this.context.putImageData(this.image, 0, 0, left, top, right - left, bottom - top);
    this.draws += 1;
  }
}
