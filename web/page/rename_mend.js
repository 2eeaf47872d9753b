// The programs write every file whole under a temporary name and rename it
// over the old one. The in-memory file system of this emscripten keeps the
// file so replaced in its table of names, where every later lookup of the
// name finds it again once the new file is deleted: COMMON.TMP removed for a
// new game, or CHECK.TMP deleted by the start check, would come back with
// their old contents. Renaming over a file drops the replaced one from the
// table.
export function mendRename(FS) {
  const rename = FS.rename;
  FS.rename = (oldPath, newPath) => {
    let replaced = null;
    try {
      replaced = FS.lookupPath(newPath).node;
    } catch {
      // nothing there
    }
    rename(oldPath, newPath);
    if (replaced !== null && replaced !== FS.lookupPath(newPath).node) FS.hashRemoveNode(replaced);
  };
}
