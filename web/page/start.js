// The start of the page: the programs (orvelant.js, and their WebAssembly
// compiled from the first moment) are loaded and, once this tab holds the
// store, given the bridge, the shipped data and the stored folder before
// their main runs; the address's ?continue and ?new, or a run moved here
// from another tab, go on to the launcher.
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
import { loadFolder } from './storage.js';
import { holdStore } from './tab_lock.js';

async function prepare(instance) {
  mendRename(instance.FS);
  await putShippedData(instance.FS);
  await loadFolder(instance);
}

// The programs' WebAssembly, fetched (index.html asks for it at once) and
// compiled while it arrives, side by side with everything else the start
// does; a server that does not say application/wasm gets it compiled whole.
async function compilePrograms() {
  const wasm = () => fetch('orvelant.wasm', { credentials: 'same-origin' });
  try {
    return await WebAssembly.compileStreaming(wasm());
  } catch {
    const whole = await wasm();
    if (!whole.ok) throw new Error('orvelant.wasm');
    return WebAssembly.compile(await whole.arrayBuffer());
  }
}
const programs = compilePrograms();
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

canvas.focus();
await readyToLoad();
// Side by side with the programs' script; they start once this tab holds the store.
const holding = holdStore();
const script = document.createElement('script');
script.src = 'orvelant.js';
script.onload = () => holding.then(start);
script.onerror = () => fail(loadFailureText('orvelant.js'));
document.body.append(script);
