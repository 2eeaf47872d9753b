// A printout of the viewer (F3) as a download of UTF-8 text, and for a few
// seconds a note on the page that names the file (a polite status, so a
// screen reader says it too).
const notice = document.getElementById('printout-notice');
const noticeSeconds = 6;
let noticeTimer = null;

function tellDownloaded(name) {
  notice.textContent = `Ausdruck heruntergeladen: ${name}`;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => { notice.textContent = ''; }, noticeSeconds * 1000);
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  tellDownloaded(name);
}
