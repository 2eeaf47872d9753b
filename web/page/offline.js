// The site kept for use without a network by its service worker
// (service-worker.js, written by the build). Browsers run service workers
// only for https and for this machine (localhost); over plain http from
// another machine the page simply loads from the network.
//
// A newer build that has been fetched takes over once no page of the old
// one is open. Before the programs load, the page makes sure that it runs
// one build whole: a page whose build was replaced while it loaded (the
// old build's last page had just gone) loads again, all from the new one.
const workers = navigator.serviceWorker;
const reloadedFlag = 'orvelant-build-reload';

// The worker's answer, or null when it gives none within the time.
function ask(worker, question, milliseconds = 3000) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data);
    worker.postMessage(question, [channel.port2]);
    setTimeout(resolve, milliseconds, null);
  });
}

function loadAgain() {
  location.reload();
  return new Promise(() => {});
}

// Resolves when the page may load the programs; a page that loads again never resolves.
export async function readyToLoad() {
  if (!workers) return;
  try {
    await workers.register('service-worker.js');
  } catch (error) {
    console.warn('service worker:', error);
    return;
  }
  // A first visit has everything from the network.
  if (!workers.controller) return;
  const pageBuild = document.documentElement.dataset.build ?? '';
  const servingBuild = await ask(workers.controller, 'build');
  // Once only, should the kept site lack the page.
  if (pageBuild === servingBuild || sessionStorage.getItem(reloadedFlag) === pageBuild) return;
  sessionStorage.setItem(reloadedFlag, pageBuild);
  await loadAgain();
}
