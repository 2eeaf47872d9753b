// Fetches the shipped data files (SHIPPED_FILES, the names the build writes
// in) from its start, aside from the page, so that the page's thread spends
// nothing on their requests and answers while the programs load, and hands
// all their contents back in one message, moved rather than copied; or the
// first one that failed (its name) with the server's status or the fetch's
// error. Then it ends.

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

// The data folder beside the page's own folder, where this script lies.
const folder = new URL('../data/', self.location.href);

async function fetchAll() {
  try {
    const contents = await Promise.all(SHIPPED_FILES.map((name) => fetchFile(new URL(name, folder))
      .catch((failure) => Promise.reject({ name: `data/${name}`, ...failure }))));
    self.postMessage({ contents }, contents);
  } catch (failure) {
    self.postMessage({ failure });
  }
  self.close();
}

fetchAll();
