// The shipped installation data, fetched from the start while the programs
// load, all files at once and aside from the page, and put into the
// programs' /data. The build writes their names into the page's bundle
// (SHIPPED_FILES, as data/files.json lists them).
const shipped = '/data';
const loadFailure = 'Die Daten der Präsentation konnten nicht geladen werden';
const servedHint = 'Bitte prüfen, ob alle Dateien der Präsentation auf dem Webserver liegen.';

// The German report of a part of the site that could not be loaded.
export function loadFailureText(what) {
  return `${loadFailure} (${what}). ${servedHint}`;
}

// All files fetched at once by a worker of their own (shipped_data_worker.js).
function fetchData() {
  const names = SHIPPED_FILES.map((name) => `data/${name}`);
  return new Promise((resolve, reject) => {
    const worker = new Worker('page/shipped_data_worker.js');
    worker.onmessage = ({ data: { contents, failure } }) => {
      if (failure) {
        const name = names[failure.index];
        reject(new Error(failure.status === undefined ? failure.error : `${name}: ${failure.status}`));
        return;
      }
      resolve(SHIPPED_FILES.map((name, i) => [name, new Uint8Array(contents[i])]));
    };
    worker.onerror = (event) => {
      event.preventDefault();
      reject(new Error('page/shipped_data_worker.js'));
    };
    worker.postMessage(names.map((name) => new URL(name, document.baseURI).href));
  });
}

const data = fetchData();
data.catch(() => {});  // reported when the programs want it

export async function putShippedData(FS) {
  let files;
  try {
    files = await data;
  } catch (error) {
    throw new Error(loadFailureText(error.message));
  }
  FS.mkdir(shipped);
  for (const [name, bytes] of files) FS.writeFile(`${shipped}/${name}`, bytes);
}
