// The page's own buttons beside the key line: the sound on and off (kept
// as a setting) and the full screen.
import { speaker } from './speaker.js';
import { readSetting, writeSetting } from './settings.js';

const stage = document.getElementById('stage');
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
  } else if (stage.requestFullscreen) {
    // Esc belongs to the programs there too (where the browser lets a
    // page have it; holding Esc still leaves the full screen).
    stage.requestFullscreen().then(() => navigator.keyboard?.lock?.(['Escape']), () => {}).catch(() => {});
  }
});
