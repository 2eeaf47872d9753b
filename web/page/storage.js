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

// A transaction that aborts stops all saving, as one that fails does: a
// full store aborts a transaction when it commits, with no request failing,
// and a transaction that aborts has written nothing, so what is stored stays
// whole. Only the aborts this tab makes itself, when another tab holds the
// store, are none. IndexedDB hands every transaction's abort on to its
// database, IDBFS's own included, which waits only for a completion or an
// error: its syncs still waiting end too.
const abortedOnPurpose = new WeakSet();
const waitingSyncs = new Set();
let watchedStore = null;

function watchAborts(db) {
  if (watchedStore === db) return;
  watchedStore = db;
  db.addEventListener('abort', (event) => {
    if (abortedOnPurpose.has(event.target)) return;
    storageFailed(event.target.error ?? new Error('transaction aborted'));
    for (const done of waitingSyncs) done();
    waitingSyncs.clear();
  });
}

// Resolves once the transaction has committed; rejects when it fails or aborts.
function committed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new Error('transaction aborted'));
  });
}

// The folder is an ordinary in-memory folder that IDBFS's own code stores
// and fills: mounted as IDBFS, every fsync of a program's file would store
// the whole folder, the half-written temporary file included.
function syncFolder(populate) {
  if (!storageWorks || !writing) return Promise.resolve();
  return new Promise((resolve) => {
    const done = () => {
      waitingSyncs.delete(done);
      resolve();
    };
    waitingSyncs.add(done);
    module.FS.filesystems.IDBFS.syncfs({ mountpoint: folder }, populate, (error) => {
      if (error) storageFailed(error);
      done();
    });
  });
}

function storeName() {
  return module.FS.filesystems.IDBFS.DB_STORE_NAME;
}

function openStore() {
  return new Promise((resolve, reject) => {
    module.FS.filesystems.IDBFS.getDB(folder, (error, db) => {
      if (error) {
        reject(error);
        return;
      }
      watchAborts(db);
      resolve(db);
    });
  });
}

// What IDBFS makes of an entry: 'folder', 'file', or null for one it
// cannot give back (a file with its contents or a folder, with a valid
// time). One it cannot would stop the whole folder from loading, and with it
// every later write.
function kindOf(entry) {
  const { FS } = module;
  if (!entry || !(entry.timestamp instanceof Date) || Number.isNaN(entry.timestamp.getTime())) return null;
  if (!Number.isInteger(entry.mode)) return null;
  if (FS.isDir(entry.mode)) return 'folder';
  return FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents) ? 'file' : null;
}

// The entries that cannot be placed in the folder, of the entries (key,
// path and kind, in the store's order, where a folder comes before what is
// in it): damaged ones, those outside the folder, and those whose parent is
// not a stored folder (a file under a missing folder or under a file), with
// everything under them. IDBFS would fail on each, and its first failure
// would leave the rest of the folder unloaded.
function unplaceable(entries) {
  const folders = new Set([folder]);
  return entries.filter(({ path, kind }) => {
    const placed = path === folder ? kind === 'folder' : kind !== null && folders.has(path.slice(0, path.lastIndexOf('/')));
    if (placed && kind === 'folder') folders.add(path);
    return !placed;
  });
}

// An entry's name as the page says it: within the folder, or whole.
function shownName(path) {
  return path.startsWith(`${folder}/`) ? path.slice(folder.length + 1) : path;
}

// Drops the entries of the store that cannot be placed in the folder (the
// shipped file or nothing takes their place), and says so once.
async function dropDamagedEntries() {
  const db = await openStore();
  const entries = [];
  let dropped = [];
  const transaction = db.transaction([storeName()], 'readwrite');
  const store = transaction.objectStore(storeName());
  const cursors = store.openCursor();
  cursors.onsuccess = () => {
    const cursor = cursors.result;
    if (cursor) {
      if (cursor.key !== holderKey) entries.push({ key: cursor.key, path: String(cursor.key), kind: kindOf(cursor.value) });
      cursor.continue();
      return;
    }
    const drop = unplaceable(entries);
    for (const { key } of drop) store.delete(key);
    dropped = drop.map(({ path }) => shownName(path));
  };
  await committed(transaction);
  if (dropped.length > 0) {
    console.warn('IndexedDB: dropped damaged entries', dropped);
    tell(`Beschädigt im Speicher des Browsers und daher verworfen: ${dropped.join(', ')}.`);
  }
}

// The store is this tab's from now on; a tab that held it before stops at its next write.
async function claimStore() {
  const db = await openStore();
  const transaction = db.transaction([storeName()], 'readwrite');
  transaction.objectStore(storeName()).put(holder, holderKey);
  await committed(transaction);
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
    watchAborts(db);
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
        abortedOnPurpose.add(transaction);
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
