// The programs' WebAssembly, compiled from the first moment: a plain script
// at the top of the page, run while the browser still reads the page (its
// modules wait for the page's end), so that the compiling goes on aside
// while the page's own script loads. A server that does not say
// application/wasm gets it compiled whole. The start (start.js) takes the
// compiled module from window.orvelantPrograms.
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
