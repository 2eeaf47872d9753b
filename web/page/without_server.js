// Opened as a file, the page cannot load its modules or its data: it says
// so instead of loading for ever. (A plain script, which browsers run from
// a file as well.)
'use strict';
if (location.protocol === 'file:') {
  const failure = document.getElementById('failure');
  failure.textContent = 'Die Seite muss von einem Webserver kommen; als Datei geöffnet kann sie ihre Daten nicht laden.';
  failure.hidden = false;
  document.getElementById('loading').hidden = true;
}
