// The shipped installation data, fetched from the start while the programs
// load, all files at once, and put into the programs' /data. The build
// writes their names into the page's bundle (SHIPPED_FILES, as
// data/files.json lists them).
const shipped = '/data';
const loadFailure = 'Die Daten der Präsentation konnten nicht geladen werden';
const servedHint = 'Bitte prüfen, ob alle Dateien der Präsentation auf dem Webserver liegen.';

// The German report of a part of the site that could not be loaded.
export function loadFailureText(what) {
  return `${loadFailure} (${what}). ${servedHint}`;
}

async function fetchBytes(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

async function fetchData() {
  const names = SHIPPED_FILES;
  const contents = await Promise.all(names.map((name) => fetchBytes(`data/${name}`)));
  return names.map((name, i) => [name, contents[i]]);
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
