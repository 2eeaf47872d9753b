// The start of the page: the programs (orvelant.js, and their WebAssembly
// compiled, both asked for from the first moment), once the page knows it
// runs one build whole and this tab holds the store, given the bridge, the
// shipped data and the stored folder before their main runs; the address's
// ?continue and ?new, or a run moved here from another tab, go on to the
// launcher. Everything that can run side by side does.
import { canvas } from './canvas.js';
import { connect, fail, page } from './bridge.js';
import './announcer.js';
import './controls.js';
import './input.js';
import './key_line.js';
import './question.js';
import './region_texts.js';
import './screen_text.js';
import './step_taps.js';
import './touch_keys.js';
import { loadFailureText, putShippedData } from './installation_data.js';
import { readyToLoad } from './offline.js';
import { mendRename } from './rename_mend.js';
import { startArguments } from './start_choice.js';
import { loadFolder, openStore, readStore } from './storage.js';
import { holdStore } from './tab_lock.js';

async function prepare(instance) {
  mendRename(instance.FS);
  await putShippedData(instance.FS);
  await loadFolder(instance);
}

// The programs' WebAssembly, compiled since the top of the page
// (load_programs.js); a page whose plain script did not load says so.
const programs = window.orvelantPrograms ?? Promise.reject(new Error('page/load_programs.js'));
programs.catch(() => {});  // reported when the programs are started

function start(movedHere) {
  const config = {
    page,
    // The programs' module compiled from the start; instantiated here.
    instantiateWasm(imports, receive) {
      programs.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => fail(loadFailureText(error.message || error)));
      return {};
    },
    arguments: startArguments(movedHere),
    preRun: [(instance) => {
      connect(instance);
      instance.addRunDependency('installation');
      prepare(instance).then(() => instance.removeRunDependency('installation'), (error) => fail(error.message));
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => fail('Das Programm ist auf einen inneren Fehler gestoßen und angehalten worden. '
                        + 'Bitte die Seite neu laden.'),
  };
  createOrvelant(config).catch((error) => fail(loadFailureText(error.message || error)));
}

// The programs' script (orvelant.js), asked for at the top of the page
// (load_programs.js): whether it is there; one that cannot be loaded is
// said at once.
const programsScript = (window.orvelantScript ?? Promise.reject(new Error('page/load_programs.js'))).then(
  () => true,
  (error) => {
    fail(loadFailureText(error.message));
    return false;
  },
);

// The picture lies at the top of the page: nothing to scroll to, and so no
// layout of the page made for it before the page's parts are in place.
canvas.focus({ preventScroll: true });
openStore();
const holding = holdStore();
// The stored folder is read as soon as this tab holds the store.
holding.then(readStore);
await readyToLoad();
if (await programsScript) start(await holding);
