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

// The stored folder at /orvelant, before the launcher prepares it.
export async function loadFolder(instance) {
  module = instance;
  module.FS.mkdir(folder);
  if (!window.indexedDB) storageFailed(new Error('no IndexedDB'));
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
