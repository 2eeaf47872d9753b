// The shipped installation data (data/files.json names the files), fetched
// from the start while the programs load, and put into the programs' /data.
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
  const names = JSON.parse(new TextDecoder().decode(await fetchBytes('data/files.json')));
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
