// The shipped installation data, fetched from the start while the programs
// load, all files at once and aside from the page, and put into the
// programs' /data. The build writes their names into the page's bundle and
// the loading worker (SHIPPED_FILES, as data/files.json lists them).
const shipped = '/data';
const loadFailure = 'Die Daten der Präsentation konnten nicht geladen werden';
const servedHint = 'Bitte prüfen, ob alle Dateien der Präsentation auf dem Webserver liegen.';

// The German report of a part of the site that could not be loaded.
export function loadFailureText(what) {
  return `${loadFailure} (${what}). ${servedHint}`;
}

// All files fetched at once by the loading worker, started at the top of
// the page (load_programs.js); a page whose plain script did not load says
// so.
async function fetchData() {
  if (!window.orvelantData) throw new Error('page/load_programs.js');
  const { contents, failure } = await window.orvelantData;
  if (failure) throw new Error(failure.status === undefined ? failure.error : `${failure.name}: ${failure.status}`);
  return SHIPPED_FILES.map((name, i) => [name, new Uint8Array(contents[i])]);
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
