// What the page loads aside from its own thread, from its start, so that
// the page's thread spends nothing on the requests, their answers and the
// compiling while the programs load:
// - the programs' WebAssembly, compiled as it arrives (a server that does
//   not say application/wasm gets it compiled whole): one message
//   { programs } with the module, or { programsFailure } with what failed;
// - the shipped data files (SHIPPED_FILES, the names the build writes in):
//   one message { contents } with all their contents, moved rather than
//   copied, or { failure } with the first one that failed (its name) and the
//   server's status or the fetch's error.
// Then it ends.

// The site's folder, above the page's folder where this script lies.
const site = new URL('../', self.location.href);

async function compilePrograms() {
  const wasm = () => fetch(new URL('orvelant.wasm', site), { credentials: 'same-origin' });
  try {
    return await WebAssembly.compileStreaming(wasm());
  } catch {
    const whole = await wasm();
    if (!whole.ok) throw new Error('orvelant.wasm');
    return WebAssembly.compile(await whole.arrayBuffer());
  }
}

async function sendPrograms() {
  try {
    self.postMessage({ programs: await compilePrograms() });
  } catch (error) {
    self.postMessage({ programsFailure: error.message || String(error) });
  }
}

// The contents of one file; throws { status } or { error }.
async function fetchFile(address) {
  let response;
  try {
    response = await fetch(address);
    if (response.ok) return await response.arrayBuffer();
  } catch (error) {
    throw { error: error.message };
  }
  throw { status: response.status };
}

async function sendData() {
  try {
    const contents = await Promise.all(SHIPPED_FILES.map((name) => fetchFile(new URL(`data/${name}`, site))
      .catch((failure) => Promise.reject({ name: `data/${name}`, ...failure }))));
    self.postMessage({ contents }, contents);
  } catch (failure) {
    self.postMessage({ failure });
  }
}

Promise.all([sendPrograms(), sendData()]).then(() => self.close());
