// Fetches the shipped data files (the addresses it is sent) aside from the
// page, so that the page's thread spends nothing on their requests and
// answers while the programs load, and hands all their contents back in one
// message, moved rather than copied; or the first one that failed (its
// index) with the server's status or the fetch's error. Then it ends.
'use strict';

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

self.onmessage = async ({ data: addresses }) => {
  try {
    const contents = await Promise.all(addresses.map((address, index) => fetchFile(address)
      .catch((failure) => Promise.reject({ index, ...failure }))));
    self.postMessage({ contents }, contents);
  } catch (failure) {
    self.postMessage({ failure });
  }
  self.close();
};
