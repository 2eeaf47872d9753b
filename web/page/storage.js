// The installation folder /orvelant, kept in the browser's storage
// (IndexedDB, in the form of emscripten's IDBFS) and written back file by
// file as the programs close or delete them.
import { tell } from './covers.js';
import { measures, remember } from './test_hooks.js';

const folder = '/orvelant';

let module = null;
let storageWorks = true;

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
  if (!storageWorks) return Promise.resolve();
  return new Promise((resolve) => {
    module.FS.filesystems.IDBFS.syncfs({ mountpoint: folder }, populate, (error) => {
      if (error) storageFailed(error);
      resolve();
    });
  });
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
    const transaction = db.transaction([module.FS.filesystems.IDBFS.DB_STORE_NAME], 'readwrite');
    const cursors = transaction.objectStore(module.FS.filesystems.IDBFS.DB_STORE_NAME).openCursor();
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

// The stored folder at /orvelant, before the launcher prepares it.
export async function loadFolder(instance) {
  module = instance;
  module.FS.mkdir(folder);
  if (!window.indexedDB) {
    storageFailed(new Error('no IndexedDB'));
    return;
  }
  try {
    await dropDamagedEntries();
  } catch (error) {
    storageFailed(error);
  }
  await syncFolder(true);
}

// One file, written or deleted, in IDBFS's own form: its contents are
// taken now, and IndexedDB runs the transactions in the order they began.
export function storeFile(path) {
  if (!storageWorks || !path.startsWith(`${folder}/`)) return;
  const IDBFS = module.FS.filesystems.IDBFS;
  const start = performance.now();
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
    IDBFS.loadLocalEntry(path, (gone, entry) => {
      if (gone) IDBFS.removeRemoteEntry(store, path, () => {});
      else IDBFS.storeRemoteEntry(store, path, entry, () => {});
    });
  });
}

export function storeFolder() {
  return syncFolder(false);
}
