// The installation folder /orvelant, kept in the browser's storage
// (IndexedDB, in the form of emscripten's IDBFS) and written back file by
// file as the programs close or delete them. The store also names the tab
// that holds it: a write of a tab that no longer holds it is not made.
import { tell } from './covers.js';
import { measures, remember } from './test_hooks.js';

const folder = '/orvelant';
// Outside the folder and without a time, so IDBFS never takes it for a file.
const holderKey = 'orvelant-tab';
const holder = `${Date.now()}-${Math.random()}`;

let module = null;
let storageWorks = true;
let writing = true;
let storeLost = () => {};

// What happens when a write finds the store held by another tab.
export function whenStoreLost(callback) {
  storeLost = callback;
}

export function stopWriting() {
  writing = false;
}

function lose() {
  if (!writing) return;
  writing = false;
  storeLost();
}

function storageFailed(error) {
  console.warn('IndexedDB:', error);
  if (!storageWorks) return;
  storageWorks = false;
  tell('Der Spielstand kann in diesem Browser nicht gespeichert werden.');
}

// The folder is an ordinary in-memory folder that IDBFS's own code stores
// and fills: mounted as IDBFS, every fsync of a program's file would store
// the whole folder, the half-written temporary file included.
function syncFolder(populate) {
  if (!storageWorks || !writing) return Promise.resolve();
  return new Promise((resolve) => {
    module.FS.filesystems.IDBFS.syncfs({ mountpoint: folder }, populate, (error) => {
      if (error) storageFailed(error);
      resolve();
    });
  });
}

function storeName() {
  return module.FS.filesystems.IDBFS.DB_STORE_NAME;
}

function openStore() {
  return new Promise((resolve, reject) => {
    module.FS.filesystems.IDBFS.getDB(folder, (error, db) => (error ? reject(error) : resolve(db)));
  });
}

// Whether IDBFS can give the entry back: a file with its contents or a
// folder, with a valid time. One it cannot would stop the whole folder from
// loading, and with it every later write.
function intact(entry) {
  const { FS } = module;
  if (!entry || !(entry.timestamp instanceof Date) || Number.isNaN(entry.timestamp.getTime())) return false;
  if (!Number.isInteger(entry.mode)) return false;
  if (FS.isDir(entry.mode)) return true;
  return FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents);
}

// Drops the damaged entries of the folder (the shipped file or nothing
// takes their place), and says so once.
async function dropDamagedEntries() {
  const db = await openStore();
  const dropped = await new Promise((resolve, reject) => {
    const names = [];
    const transaction = db.transaction([storeName()], 'readwrite');
    const cursors = transaction.objectStore(storeName()).openCursor();
    cursors.onsuccess = () => {
      const cursor = cursors.result;
      if (!cursor) return;
      const path = String(cursor.key);
      if ((path === folder || path.startsWith(`${folder}/`)) && !intact(cursor.value)) {
        cursor.delete();
        names.push(path.slice(folder.length + 1) || folder);
      }
      cursor.continue();
    };
    transaction.oncomplete = () => resolve(names);
    transaction.onerror = () => reject(transaction.error);
  });
  if (dropped.length > 0) {
    console.warn('IndexedDB: dropped damaged entries', dropped);
    tell(`Beschädigt im Speicher des Browsers und daher verworfen: ${dropped.join(', ')}.`);
  }
}

// The store is this tab's from now on; a tab that held it before stops at its next write.
async function claimStore() {
  const db = await openStore();
  await new Promise((resolve, reject) => {
    const transaction = db.transaction([storeName()], 'readwrite');
    transaction.objectStore(storeName()).put(holder, holderKey);
    transaction.oncomplete = resolve;
    transaction.onerror = () => reject(transaction.error);
  });
}

// Whether this tab still holds the store.
async function stillHeld() {
  const db = await openStore();
  return new Promise((resolve, reject) => {
    const request = db.transaction([storeName()]).objectStore(storeName()).get(holderKey);
    request.onsuccess = () => resolve(request.result === holder);
    request.onerror = () => reject(request.error);
  });
}

// The stored folder at /orvelant, before the launcher prepares it.
export async function loadFolder(instance) {
  module = instance;
  module.FS.mkdir(folder);
  if (!window.indexedDB) {
    storageFailed(new Error('no IndexedDB'));
    return;
  }
  try {
    await claimStore();
    await dropDamagedEntries();
  } catch (error) {
    storageFailed(error);
  }
  await syncFolder(true);
}

// One file, written or deleted, in IDBFS's own form: its contents are
// taken now, and IndexedDB runs the transactions in the order they began.
// Each first looks whether this tab still holds the store.
export function storeFile(path) {
  if (!storageWorks || !writing || !path.startsWith(`${folder}/`)) return;
  const IDBFS = module.FS.filesystems.IDBFS;
  const start = performance.now();
  let local = null;
  IDBFS.loadLocalEntry(path, (gone, entry) => { local = gone ? null : entry; });
  IDBFS.getDB(folder, (error, db) => {
    if (error) {
      storageFailed(error);
      return;
    }
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    transaction.oncomplete = () => remember(measures.syncs, { time: start, duration: performance.now() - start });
    transaction.onerror = (event) => {
      storageFailed(transaction.error);
      event.preventDefault();
    };
    const held = store.get(holderKey);
    held.onsuccess = () => {
      if (held.result !== holder) {
        transaction.abort();
        lose();
      } else if (local === null) {
        IDBFS.removeRemoteEntry(store, path, () => {});
      } else {
        IDBFS.storeRemoteEntry(store, path, local, () => {});
      }
    };
  });
}

export async function storeFolder() {
  if (!storageWorks || !writing) return;
  let held = false;
  try {
    held = await stillHeld();
  } catch (error) {
    storageFailed(error);
    return;
  }
  if (held) await syncFolder(false);
  else lose();
}
