// The programs and their data, asked for from the first moment: a plain
// script at the top of the page, run while the browser still reads the
// page (its modules wait for the page's end), so that all of it goes on
// aside while the page's own script loads:
// - the programs' WebAssembly, compiled as it arrives (a server that does
//   not say application/wasm gets it compiled whole): window.orvelantPrograms;
// - the programs' script, orvelant.js, parsed by the browser aside and run
//   as soon as it is there (it only defines createOrvelant, so a page that
//   loads again, as another build took over, loses nothing by it):
//   window.orvelantScript, which rejects when it cannot be loaded;
// - the shipped data, fetched by a worker of its own
//   (shipped_data_worker.js): window.orvelantData, its one message.
// The start (start.js) takes them from there.
'use strict';
window.orvelantPrograms = (async () => {
  const wasm = () => fetch('orvelant.wasm', { credentials: 'same-origin' });
  try {
    return await WebAssembly.compileStreaming(wasm());
  } catch {
    const whole = await wasm();
    if (!whole.ok) throw new Error('orvelant.wasm');
    return WebAssembly.compile(await whole.arrayBuffer());
  }
})();
window.orvelantPrograms.catch(() => {});  // reported when the programs are started

window.orvelantScript = new Promise((resolve, reject) => {
  const script = document.createElement('script');
  script.src = 'orvelant.js';
  script.onload = resolve;
  script.onerror = () => reject(new Error('orvelant.js'));
  document.head.append(script);
});
window.orvelantScript.catch(() => {});  // reported by the start

window.orvelantData = new Promise((resolve, reject) => {
  const worker = new Worker('page/shipped_data_worker.js');
  worker.onmessage = (event) => resolve(event.data);
  worker.onerror = (event) => {
    event.preventDefault();
    reject(new Error('page/shipped_data_worker.js'));
  };
});
window.orvelantData.catch(() => {});  // reported when the programs want the data
