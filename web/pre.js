// Runs inside the game's JavaScript before main: where the game finds its files, and the saved
// game's folder on IndexedDB.
//
// The store's folder (/save) is kept in memory while the game runs. main starts only after it
// has been read back from IndexedDB, so the game never sees an empty store where a saved game
// is. After each flush of the store the game calls Module.veyrunSaveToBrowser(), which copies
// the folder to IndexedDB; one copy runs at a time, and a flush during a copy asks for one more
// after it, so the last flush always reaches IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.VEYRUN_ASSETS = '/assets';
  ENV.VEYRUN_DATA_DIR = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('veyrun-save-read');
  FS.syncfs(true, function (error) {
    if (error) {
      // A browser without IndexedDB (a private window may refuse it): the game plays, unsaved.
      console.error('The saved game could not be read from this browser: ' + error);
    }
    Module.veyrunSave.read = !error;
    removeRunDependency('veyrun-save-read');
  });
});

Module.veyrunSave = { read: false, copying: false, again: false, copies: 0, failures: 0 };

Module.veyrunSaveToBrowser = function () {
  var save = Module.veyrunSave;
  if (save.copying) {
    save.again = true;
    return;
  }
  save.copying = true;
  FS.syncfs(false, function (error) {
    save.copying = false;
    if (error) {
      save.failures += 1;
      console.error('The game could not be saved in this browser: ' + error);
    } else {
      save.copies += 1;
    }
    if (save.again) {
      save.again = false;
      Module.veyrunSaveToBrowser();
    }
  });
};
