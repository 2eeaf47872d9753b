// The page's own settings (sound on or off), kept in the browser's local
// storage; without it a setting lasts as long as the page.
export function readSetting(name) {
  try {
    return localStorage.getItem(`orvelant-${name}`);
  } catch {
    return null;
  }
}

export function writeSetting(name, value) {
  try {
    localStorage.setItem(`orvelant-${name}`, value);
  } catch {
    // Kept for this page only.
  }
}
