// How the page enlarges the screen for the display, one axis at a time:
// every screen pixel an even block (display pixels that show it alone, one
// more or less than the others), soft towards the next over one display
// pixel at most, and nothing of the screen lost or doubled; on a display
// smaller than the screen every display pixel still shows the screen in order.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { axisMap } from '../../web/page/even_pixels.js';

// Both screens' axes (graphics 320x200, text 640x200) in pictures from a
// phone's to a classroom display's, and a few odd sizes.
const axes = [];
for (const length of [292, 390, 480, 600, 683, 728, 760, 905, 1013, 1024, 1080, 1170, 1386, 1440, 1920, 2133, 2560, 3413]) {
  for (const screen of [200, 320, 640]) if (length >= screen) axes.push([screen, length]);
}

// What one axis makes of each screen pixel.
function rendered(map, screenLength) {
  const solid = new Array(screenLength).fill(0);
  const soft = new Array(screenLength).fill(0);  // display pixels that blend it with the next
  const size = new Array(screenLength).fill(0);  // its share of the display, blends by their share
  map.first.forEach((first, j) => {
    const share = map.share[j] / 256;
    size[first] += 1 - share;
    if (share) {
      size[first + 1] += share;
      soft[first] += 1;
    } else {
      solid[first] += 1;
    }
  });
  return { solid, soft, size };
}

test('every screen pixel is an even block with one soft display pixel at most towards the next', () => {
  for (const [screen, length] of axes) {
    const what = `${screen} pixels into ${length}`;
    const map = axisMap(screen, length);
    const { solid, soft, size } = rendered(map, screen);
    const exact = length / screen;
    const multiple = Math.floor(exact);
    assert.ok(Math.max(...soft) <= 1, `${what}: an edge soft over ${Math.max(...soft)} pixels`);
    assert.ok(Math.max(...solid) - Math.min(...solid) <= 1, `${what}: blocks of ${Math.min(...solid)} to ${Math.max(...solid)}`);
    assert.ok(Math.max(...solid) <= multiple && Math.min(...solid) >= multiple - 1, `${what}: blocks of ${Math.min(...solid)} to ${Math.max(...solid)}`);
    // Each takes its share of the display (within the rounding of a blend's share).
    for (const s of size) assert.ok(Math.abs(s - exact) < 0.01, `${what}: a pixel takes ${s}, not ${exact}`);
    for (let j = 1; j < length; ++j) assert.ok(map.first[j] >= map.first[j - 1], `${what}: out of order at ${j}`);
  }
});

test('a whole multiple repeats every pixel alike without blending', () => {
  for (const [screen, length] of [[320, 960], [200, 600], [640, 1280], [200, 200]]) {
    const map = axisMap(screen, length);
    assert.ok(map.share.every((share) => share === 0), `${screen} into ${length}`);
    assert.deepEqual(rendered(map, screen).solid, new Array(screen).fill(length / screen));
  }
});

// What a change of some screen pixels draws anew: every display pixel that
// shows any of them, and only those; on a display smaller than the screen
// (the text screen's 640 columns in a small window), where some screen
// pixels are left out, an empty span where they would be.
test('the span of a change is the display pixels that show it', () => {
  for (const [screen, length] of [[200, 728], [320, 1013], [640, 1386], [640, 292], [320, 200], [200, 150]]) {
    const map = axisMap(screen, length);
    for (let i = 0; i < screen; ++i) {
      assert.ok(map.from[i] >= 0 && map.from[i] <= map.to[i] && map.to[i] <= length,
        `${screen} into ${length}: pixel ${i} spans ${map.from[i]}-${map.to[i]}`);
      if (i > 0) assert.ok(map.from[i] >= map.from[i - 1], `${screen} into ${length}: spans out of order at ${i}`);
    }
    assert.ok(map.first.every((first, j) => first < screen && (j === 0 || first >= map.first[j - 1])),
      `${screen} into ${length}: display pixels out of order or beyond the screen`);
    for (const [first, last] of [[0, 0], [17, 40], [screen - 1, screen - 1]]) {
      for (let j = 0; j < length; ++j) {
        const a = map.first[j];
        const b = map.share[j] ? a + 1 : a;
        const shows = (a >= first && a <= last) || (b >= first && b <= last);
        const inSpan = j >= map.from[first] && j < map.to[last];
        assert.equal(inSpan, shows, `${screen} into ${length}, pixels ${first}-${last}, display pixel ${j}`);
      }
    }
  }
});
