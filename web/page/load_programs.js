// The programs and their data, asked for from the first moment: a plain
// script at the top of the page, run while the browser still reads the
// page (its modules wait for the page's end), so that all of it goes on
// aside while the page's own script loads:
// - the programs' script, orvelant.js, parsed by the browser aside and run
//   as soon as it is there (it only defines createOrvelant, so a page that
//   loads again, as another build took over, loses nothing by it):
//   window.orvelantScript, which rejects when it cannot be loaded;
// - the programs' WebAssembly, compiled, and the shipped data, from a
//   worker of their own (loading_worker.js): window.orvelantPrograms (the
//   module) and window.orvelantData (the data's message).
// The start (start.js) takes them from there.
'use strict';
window.orvelantScript = new Promise((resolve, reject) => {
  const script = document.createElement('script');
  script.src = 'orvelant.js';
  script.onload = resolve;
  script.onerror = () => reject(new Error('orvelant.js'));
  document.head.append(script);
});
window.orvelantScript.catch(() => {});  // reported by the start

{
  const worker = new Worker('page/loading_worker.js');
  let programsLoaded;
  let dataLoaded;
  window.orvelantPrograms = new Promise((resolve, reject) => { programsLoaded = { resolve, reject }; });
  window.orvelantData = new Promise((resolve, reject) => { dataLoaded = { resolve, reject }; });
  worker.onmessage = ({ data }) => {
    if ('programs' in data) programsLoaded.resolve(data.programs);
    else if ('programsFailure' in data) programsLoaded.reject(new Error(data.programsFailure));
    else dataLoaded.resolve(data);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    const error = new Error('page/loading_worker.js');
    programsLoaded.reject(error);
    dataLoaded.reject(error);
  };
}
window.orvelantPrograms.catch(() => {});  // reported when the programs are started
window.orvelantData.catch(() => {});  // reported when the programs want the data
