// Runs before the game: the save folder comes from IndexedDB before main() opens it, and goes back
// to IndexedDB after every write. Under Node (the tests' runs) the machine's files are at /host,
// so reports and data folders are written where the caller can read them.
Module.preRun = Module.preRun || [];
Module.reefSyncing = 0;
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  if (typeof indexedDB === 'undefined') return;
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('reef-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('reefstrike: the saved game could not be read', err);
    removeRunDependency('reef-save');
  });
});
Module.reefPersist = (function () {
  var again = false;
  function sync() {
    Module.reefSyncing = 1;
    FS.syncfs(false, function (err) {
      if (err) console.error('reefstrike: the game could not be saved', err);
      if (again) {
        again = false;
        sync();
      } else {
        Module.reefSyncing = 0;
      }
    });
  }
  return function () {
    if (typeof indexedDB === 'undefined') return;
    if (Module.reefSyncing) again = true;
    else sync();
  };
})();
