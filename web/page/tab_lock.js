// One tab at a time: the page holds the browser's store with a Web Lock
// while it runs. A second tab of the site says so and offers to go on there
// instead ("Hier fortsetzen"), which takes the lock from the first one; the
// first one stops at once (no write of it reaches the store, which also
// checks who holds it) and says where the presentation went. Browsers have
// Web Locks only for https and for this machine; elsewhere the store itself
// keeps the last tab opened and stops the one before it. A run moved to
// another tab goes on there as it stands, without the start question; a
// later load of either tab asks as every load does.
import { hideCover, showCover } from './covers.js';
import { speaker } from './speaker.js';
import { stopWriting, whenStoreLost } from './storage.js';
import { halt } from './waits.js';

const lockName = 'orvelant-store';
const takeOverFlag = 'orvelant-take-over';
const cover = document.getElementById('elsewhere');
const message = document.getElementById('elsewhere-text');
const continueHere = document.getElementById('continue-here');

function show(text) {
  message.textContent = text;
  showCover(cover);
  for (const other of document.querySelectorAll('.cover')) if (other !== cover) hideCover(other);
}

// This tab's run has gone to another tab: nothing of it goes on.
export function lostStore() {
  stopWriting();
  halt();
  speaker.silence();
  show('Die Präsentation läuft jetzt in einem anderen Tab.');
  // Going on here again loads the page anew and takes the store back.
  continueHere.onclick = () => {
    sessionStorage.setItem(takeOverFlag, '1');
    location.reload();
  };
}

whenStoreLost(lostStore);

// Resolves with whether the lock was had; a lock once had is held for the page's life.
function requestLock(options) {
  return new Promise((resolve) => {
    navigator.locks.request(lockName, options, (lock) => {
      resolve(lock !== null);
      return lock === null ? undefined : new Promise(() => {});
    }).catch((error) => {
      // Another tab took it.
      if (error.name === 'AbortError') lostStore();
    });
  });
}

// Resolves once this tab holds the store: true when the run was moved here
// from another tab ("Hier fortsetzen"), which goes on with it as it stands.
export async function holdStore() {
  if (!navigator.locks) return false;
  const takeOver = sessionStorage.getItem(takeOverFlag) === '1';
  sessionStorage.removeItem(takeOverFlag);
  if (!takeOver && (await requestLock({ ifAvailable: true }))) return false;
  if (!takeOver) {
    show('Die Präsentation ist schon in einem anderen Tab geöffnet.');
    continueHere.focus();
    await new Promise((resolve) => { continueHere.onclick = resolve; });
    hideCover(cover);
  }
  await requestLock({ steal: true });
  return true;
}
