// The installation folder /orvelant, kept in the browser's storage
// (IndexedDB, in the form of emscripten's IDBFS) and written back file by
// file as the programs close or delete them. The store also names the tab
// that holds it: a write of a tab that no longer holds it is not made.
import { tell } from './covers.js';
import { measures, remember } from './test_hooks.js';
import { onceWaiting } from './waits.js';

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
// database.
const abortedOnPurpose = new WeakSet();
let watchedStore = null;

function watchAborts(db) {
  if (watchedStore === db) return;
  watchedStore = db;
  db.addEventListener('abort', (event) => {
    if (abortedOnPurpose.has(event.target)) return;
    storageFailed(event.target.error ?? new Error('transaction aborted'));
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

// The database as IDBFS opens and keeps it for the folder (its version, its
// store of entries by path and their index by time): the page opens it
// itself, before the programs' runtime is there, and hands the connection
// to IDBFS, which then opens none of its own.
const storeVersion = 21;
const storeName = 'FILE_DATA';
let opened = null;

// Opened from the page's start on, before this tab holds the store: a
// connection claims nothing.
export function openStore() {
  if (!window.indexedDB) return Promise.reject(new Error('no IndexedDB'));
  opened ??= new Promise((resolve, reject) => {
    const request = window.indexedDB.open(folder, storeVersion);
    request.onupgradeneeded = () => {
      const { result: db, transaction } = request;
      const store = db.objectStoreNames.contains(storeName)
        ? transaction.objectStore(storeName) : db.createObjectStore(storeName);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => {
      watchAborts(request.result);
      resolve(request.result);
    };
    request.onerror = (event) => {
      reject(request.error);
      event.preventDefault();
    };
  });
  opened.catch(() => {});  // reported when the folder is read
  return opened;
}

// What IDBFS makes of an entry: 'folder', 'file', or null for one it
// cannot give back (a file with its contents or a folder, with a valid
// time). One it cannot would stop the whole folder from loading, and with it
// every later write.
// The entry's type is in its mode's type bits, as in stat (the store is read
// before the programs' runtime is there).
const typeBits = 0o170000;
const folderType = 0o040000;
const fileType = 0o100000;

function kindOf(entry) {
  if (!entry || !(entry.timestamp instanceof Date) || Number.isNaN(entry.timestamp.getTime())) return null;
  if (!Number.isInteger(entry.mode)) return null;
  if ((entry.mode & typeBits) === folderType) return 'folder';
  return (entry.mode & typeBits) === fileType && ArrayBuffer.isView(entry.contents) ? 'file' : null;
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

// In one transaction: the store becomes this tab's (a tab that held it
// before stops at its next write), the entries that cannot be placed in the
// folder are dropped (the shipped file or nothing takes their place), and
// the others are read, each path with its entry. Says once what was dropped.
async function claimAndRead() {
  const db = await openStore();
  const entries = [];
  let dropped = [];
  let placed = [];
  const transaction = db.transaction([storeName], 'readwrite');
  const store = transaction.objectStore(storeName);
  store.put(holder, holderKey);
  // Keys and entries in one answer each (a cursor waits for one per entry),
  // both in the store's order.
  const keys = store.getAllKeys();
  const values = store.getAll();
  values.onsuccess = () => {
    keys.result.forEach((key, i) => {
      const entry = values.result[i];
      if (key !== holderKey) entries.push({ key, path: String(key), kind: kindOf(entry), entry });
    });
    const drop = unplaceable(entries);
    for (const { key } of drop) store.delete(key);
    dropped = drop.map(({ path }) => shownName(path));
    placed = entries.filter((entry) => !drop.includes(entry));
  };
  await committed(transaction);
  if (dropped.length > 0) {
    console.warn('IndexedDB: dropped damaged entries', dropped);
    tell(`Beschädigt im Speicher des Browsers und daher verworfen: ${dropped.join(', ')}.`);
  }
  return placed;
}

let stored = null;

// Claims the store and reads the stored folder, from the moment this tab
// holds the store, while the programs still load; loadFolder puts it in
// place.
export function readStore() {
  if (!window.indexedDB) {
    stored = Promise.resolve({ error: new Error('no IndexedDB'), entries: [] });
    return;
  }
  stored = claimAndRead().then((entries) => ({ error: null, entries }), (error) => ({ error, entries: [] }));
}

// The stored folder at /orvelant, before the launcher prepares it: each
// entry put in place by IDBFS's own code, folders before what is in them,
// as IDBFS fills an empty folder.
export async function loadFolder(instance) {
  module = instance;
  module.FS.mkdir(folder);
  if (stored === null) readStore();
  const { error, entries } = await stored;
  if (error) {
    storageFailed(error);
    return;
  }
  const IDBFS = module.FS.filesystems.IDBFS;
  IDBFS.dbs[folder] = await opened;
  entries.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  for (const { path, entry } of entries) {
    IDBFS.storeLocalEntry(path, entry, (failed) => { if (failed) storageFailed(failed); });
  }
}

// A transaction that first looks whether this tab still holds the store,
// then writes (write(store)); one that finds another tab's holds it aborts.
function writeWhileHeld(db, write) {
  const transaction = db.transaction([storeName], 'readwrite');
  const store = transaction.objectStore(storeName);
  transaction.onerror = (event) => {
    storageFailed(transaction.error);
    event.preventDefault();
  };
  const held = store.get(holderKey);
  held.onsuccess = () => {
    if (held.result === holder) {
      write(store);
      return;
    }
    abortedOnPurpose.add(transaction);
    transaction.abort();
    lose();
  };
  return transaction;
}

// An entry of IDBFS with a file's contents of its own, not the file's.
function copied(entry) {
  return entry.contents ? { ...entry, contents: entry.contents.slice() } : entry;
}

// One file, written or deleted, in IDBFS's own form: its contents are
// taken now (a copy), its transaction begins once the program waits again,
// and IndexedDB runs the transactions in the order they began. Each first
// looks whether this tab still holds the store.
export function storeFile(path) {
  if (!storageWorks || !writing || !path.startsWith(`${folder}/`)) return;
  const IDBFS = module.FS.filesystems.IDBFS;
  const start = performance.now();
  let local = null;
  IDBFS.loadLocalEntry(path, (gone, entry) => { local = gone ? null : copied(entry); });
  onceWaiting(() => IDBFS.getDB(folder, (error, db) => {
    if (error) {
      storageFailed(error);
      return;
    }
    watchAborts(db);
    const transaction = writeWhileHeld(db, (store) => {
      if (local === null) IDBFS.removeRemoteEntry(store, path, () => {});
      else IDBFS.storeRemoteEntry(store, path, local, () => {});
    });
    transaction.oncomplete = () => remember(measures.syncs, { time: start, duration: performance.now() - start });
  }));
}

// The whole folder as it is now, stored in one transaction that begins once
// the program waits again, in order with the files' (storeFile), so that
// every file written after it is stored after it and the programs need not
// wait for it: first it looks whether this tab still holds the store,
// then it stores each entry whose time differs from the stored one's and
// deletes each stored entry the folder no longer has, as IDBFS's own sync
// would. The folder is an ordinary in-memory folder that only the page
// stores: mounted as IDBFS, every fsync of a program's file would store the
// whole folder, the half-written temporary file included.
export function storeFolder() {
  if (!storageWorks || !writing) return;
  const { FS } = module;
  const IDBFS = FS.filesystems.IDBFS;
  // IDBFS's own code reads the folder, at once (its callbacks come before it
  // returns); the files' contents are copied, as the store takes them later.
  const local = new Map();
  let failed = null;
  IDBFS.getLocalSet({ mountpoint: folder }, (error, set) => {
    failed = error;
    for (const path of Object.keys(set?.entries ?? {})) {
      IDBFS.loadLocalEntry(path, (gone, entry) => {
        failed ??= gone;
        if (entry) local.set(path, copied(entry));
      });
    }
  });
  if (failed) {
    storageFailed(failed);
    return;
  }
  onceWaiting(() => writeWhileHeld(IDBFS.dbs[folder], (store) => {
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => {
      const stored = new Map();
      keys.result.forEach((key, i) => {
        const time = values.result[i]?.timestamp;
        if (time instanceof Date && !Number.isNaN(time.getTime())) stored.set(key, time.getTime());
      });
      for (const [path, entry] of local) {
        if (stored.get(path) !== entry.timestamp.getTime()) store.put(entry, path);
      }
      for (const path of stored.keys()) if (!local.has(path)) store.delete(path);
    };
  }));
}
