// The page's own buttons beside the key line: the sound on and off (kept
// as a setting) and the full screen, which the whole page fills, so that the
// key line and the touch keys stay.
import { speaker } from './speaker.js';
import { readSetting, writeSetting } from './settings.js';

const soundButton = document.getElementById('sound');
const fullscreenButton = document.getElementById('fullscreen');

function setMuted(muted) {
  speaker.setMuted(muted);
  soundButton.textContent = muted ? 'Ton an' : 'Ton aus';
  writeSetting('ton', muted ? 'aus' : 'an');
}

setMuted(readSetting('ton') === 'aus');
soundButton.addEventListener('click', () => setMuted(!speaker.muted));
fullscreenButton.addEventListener('click', () => {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    // Esc belongs to the programs there too (where the browser lets a
    // page have it; holding Esc still leaves the full screen).
    document.documentElement.requestFullscreen().then(() => navigator.keyboard?.lock?.(['Escape']), () => {}).catch(() => {});
  }
});
document.addEventListener('fullscreenchange', () => {
  fullscreenButton.textContent = document.fullscreenElement ? 'Vollbild beenden' : 'Vollbild';
});
// Where a page cannot fill the screen (a phone's browser may not let it), the button would do nothing.
fullscreenButton.hidden = !document.fullscreenEnabled;
