// The page around the presentation. It loads the installation data and the
// folder kept in the browser's storage, starts the programs (orvelant.js),
// and gives them the canvas, the speaker, downloads and the storage: the
// functions of `page` below are what services/host/browser_page.cpp calls.
'use strict';
(() => {
  const folder = '/orvelant';  // the installation folder, kept in IndexedDB
  const shipped = '/data';     // the shipped data, for what the folder lacks

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const loading = document.getElementById('loading');
  const endedCover = document.getElementById('ended');
  const restartButton = document.getElementById('restart');
  const failure = document.getElementById('failure');
  const note = document.getElementById('note');
  const soundButton = document.getElementById('sound');
  const fullscreenButton = document.getElementById('fullscreen');

  const loadFailure = 'Die Daten der Präsentation konnten nicht geladen werden';
  const servedHint = location.protocol === 'file:'
    ? 'Die Seite muss von einem Webserver kommen; als Datei geöffnet kann sie ihre Daten nicht laden.'
    : 'Bitte prüfen, ob alle Dateien der Präsentation auf dem Webserver liegen.';

  function fail(text) {
    speaker.silence();
    failure.textContent = text;
    failure.hidden = false;
    loading.hidden = true;
    endedCover.hidden = true;
  }

  function tell(text) {
    note.textContent = text;
    note.hidden = false;
  }

  // ---- The installation data, fetched while the programs load -------------

  async function fetchBytes(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function fetchData() {
    const names = JSON.parse(new TextDecoder().decode(await fetchBytes('data/files.json')));
    const contents = await Promise.all(names.map((name) => fetchBytes(`data/${name}`)));
    return names.map((name, i) => [name, contents[i]]);
  }

  const data = fetchData();
  data.catch(() => {});  // reported when the programs want it

  // ---- Storage ---------------------------------------------------------------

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

  // The shipped data into /data and the stored folder at /orvelant, before main.
  async function prepare() {
    let files;
    try {
      files = await data;
    } catch (error) {
      throw new Error(`${loadFailure} (${error.message}). ${servedHint}`);
    }
    const FS = module.FS;
    FS.mkdir(shipped);
    for (const [name, bytes] of files) FS.writeFile(`${shipped}/${name}`, bytes);
    FS.mkdir(folder);
    if (!window.indexedDB) storageFailed(new Error('no IndexedDB'));
    await syncFolder(true);
  }

  // ---- The speaker -------------------------------------------------------------

  // Tones come with their start on the steady clock (performance.now() in
  // seconds). Browsers allow sound only after a key or click: until then the
  // tones pass in silence, and what is left of them sounds from then on.
  const speaker = {
    audio: null,
    gain: null,
    tones: [],
    level: 0.08,
    muted: readSetting('ton') === 'aus',

    resuming: false,

    // Making the audio context can take a while; the page does it when it
    // has nothing else to do, so that the first key is not kept waiting.
    prepare() {
      if (this.audio) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.audio = new Context();
      this.gain = this.audio.createGain();
      this.gain.gain.value = this.muted ? 0 : this.level;
      this.gain.connect(this.audio.destination);
    },

    unlock() {
      this.prepare();
      if (!this.audio || this.audio.state === 'running' || this.resuming) return;
      this.resuming = true;
      this.audio.resume().then(() => this.tones.forEach((tone) => this.schedule(tone)), () => {})
        .finally(() => { this.resuming = false; });
    },

    tone(start, frequency, duration) {
      const now = performance.now() / 1000;
      this.tones = this.tones.filter((tone) => tone.start + tone.duration > now);
      const tone = { start, frequency, duration, node: null };
      this.tones.push(tone);
      this.schedule(tone);
    },

    schedule(tone) {
      if (!this.audio || this.audio.state !== 'running' || tone.node) return;
      const now = performance.now() / 1000;
      const end = tone.start + tone.duration;
      if (end <= now) return;
      const base = this.audio.currentTime;
      const node = this.audio.createOscillator();
      node.type = 'square';
      node.frequency.value = tone.frequency;
      node.connect(this.gain);
      node.start(base + Math.max(0, tone.start - now));
      node.stop(base + (end - now));
      tone.node = node;
    },

    silence() {
      for (const tone of this.tones) {
        if (tone.node) tone.node.stop();
      }
      this.tones = [];
    },

    setMuted(muted) {
      this.muted = muted;
      if (this.gain) this.gain.gain.value = muted ? 0 : this.level;
      soundButton.textContent = muted ? 'Ton an' : 'Ton aus';
      writeSetting('ton', muted ? 'aus' : 'an');
    },
  };

  function readSetting(name) {
    try {
      return localStorage.getItem(`orvelant-${name}`);
    } catch {
      return null;
    }
  }

  function writeSetting(name, value) {
    try {
      localStorage.setItem(`orvelant-${name}`, value);
    } catch {
      // Without storage the setting lasts as long as the page.
    }
  }

  // ---- What the programs' host calls -------------------------------------------

  // The latest frames, keys, tones and writes to the storage with their
  // times, and how many frames were shown, for measuring the page (and for
  // tests that wait for a frame).
  const frames = [];
  const keys = [];
  const tones = [];
  const syncs = [];
  const measures = { frames, keys, tones, syncs, shown: 0 };
  function remember(list, entry, length = 64) {
    list.push(entry);
    if (list.length > length) list.shift();
  }

  let wakeUp = null;

  const page = {
    // The pixels of a region of the screen (screenWidth x screenHeight).
    show(rgba, x, y, width, height, screenWidth, screenHeight, program) {
      if (canvas.width !== screenWidth || canvas.height !== screenHeight) {
        canvas.width = screenWidth;
        canvas.height = screenHeight;
      }
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, width, height), x, y);
      remember(frames, { time: performance.now(), program, width: screenWidth, height: screenHeight });
      measures.shown += 1;
      if (measures.shown === 1) {
        loading.hidden = true;
        (window.requestIdleCallback || setTimeout)(() => speaker.prepare(), { timeout: 3000 });
      }
    },

    // Resolves after that long, or at once when a key comes.
    sleep(milliseconds) {
      return new Promise((resolve) => {
        const finish = () => {
          clearTimeout(timer);
          wakeUp = null;
          resolve();
        };
        const timer = setTimeout(finish, milliseconds);
        wakeUp = finish;
      });
    },

    wake() {
      if (wakeUp) wakeUp();
    },

    // One file, written or deleted, in IDBFS's own form: its contents are
    // taken now, and IndexedDB runs the transactions in the order they began.
    storeFile(path) {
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
        transaction.oncomplete = () => remember(syncs, { time: start, duration: performance.now() - start });
        transaction.onerror = (event) => {
          storageFailed(transaction.error);
          event.preventDefault();
        };
        IDBFS.loadLocalEntry(path, (gone, entry) => {
          if (gone) IDBFS.removeRemoteEntry(store, path, () => {});
          else IDBFS.storeRemoteEntry(store, path, entry, () => {});
        });
      });
    },

    storeFolder() {
      return syncFolder(false);
    },

    tone(start, frequency, duration) {
      remember(tones, { start, frequency, duration }, 128);
      speaker.tone(start, frequency, duration);
    },

    silence() {
      speaker.silence();
    },

    download(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain;charset=utf-8' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },

    // "Das Programm ist beendet." until the button starts it again.
    ended() {
      speaker.silence();
      endedCover.hidden = false;
      restartButton.focus();
      return new Promise((resolve) => {
        restartButton.addEventListener('click', () => {
          endedCover.hidden = true;
          canvas.focus();
          resolve();
        }, { once: true });
      });
    },

    fail,
  };

  window.orvelant = measures;

  // ---- The page's own controls ------------------------------------------------

  window.addEventListener('keydown', (event) => {
    remember(keys, { time: performance.now(), key: event.key });
    speaker.unlock();
  }, true);
  window.addEventListener('pointerdown', () => speaker.unlock(), true);

  for (const button of [soundButton, fullscreenButton, restartButton]) {
    // Their Enter and Space are theirs, not the programs'; a click leaves
    // the focus where it was.
    button.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') event.stopPropagation();
    });
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  speaker.setMuted(speaker.muted);
  soundButton.addEventListener('click', () => speaker.setMuted(!speaker.muted));
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      // Esc belongs to the programs there too (where the browser lets a
      // page have it; holding Esc still leaves the full screen).
      stage.requestFullscreen().then(() => navigator.keyboard?.lock?.(['Escape']), () => {}).catch(() => {});
    }
  });
  canvas.focus();

  // ---- Start -----------------------------------------------------------------------

  function start() {
    const config = {
      page,
      arguments: new URLSearchParams(location.search).has('continue') ? ['--continue'] : [],
      preRun: [(instance) => {
        module = instance;
        instance.addRunDependency('installation');
        prepare().then(() => instance.removeRunDependency('installation'), (error) => fail(error.message));
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => fail('Das Programm ist auf einen inneren Fehler gestoßen und angehalten worden. '
                          + 'Bitte die Seite neu laden.'),
    };
    createOrvelant(config).catch((error) => fail(`${loadFailure} (${error.message || error}). ${servedHint}`));
  }

  const script = document.createElement('script');
  script.src = 'orvelant.js';
  script.onload = start;
  script.onerror = () => fail(`${loadFailure} (orvelant.js). ${servedHint}`);
  document.body.append(script);
})();
