// Runs inside the game's JavaScript before main: where the game finds its files, and the saved
// game's folder in the browser.
//
// The store's folder (/save) is kept in memory while the game runs, with two copies in the
// browser:
//   - IndexedDB (IDBFS): after each flush of the store the game calls
//     Module.veyrunSaveToBrowser(), which copies the folder there; one copy runs at a time, and
//     a flush during a copy asks for one more after it, so the last flush always gets there.
//     Such a copy finishes a few milliseconds later: a tab closed in between would lose it.
//   - localStorage: the same call first writes the folder there at once, synchronously, so a
//     flush made as the page goes (pagehide, visibilitychange) is kept even when the browser
//     ends the page before IndexedDB has finished.
// At start main waits until IndexedDB's copy is read; when the quick copy is newer (the page
// went before IndexedDB's copy finished) the folder is taken from it instead.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.VEYRUN_ASSETS = '/assets';
  ENV.VEYRUN_DATA_DIR = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('veyrun-save-read');
  FS.syncfs(true, function (error) {
    if (error) {
      // A browser without IndexedDB (a private window may refuse it): the game plays on the
      // quick copy, or unsaved.
      console.error('The saved game could not be read from this browser: ' + error);
    }
    Module.veyrunSave.read = !error;
    Module.veyrunSave.restoredFrom = Module.veyrunTakeQuickCopyIfNewer() ? 'quick copy' : 'IndexedDB';
    removeRunDependency('veyrun-save-read');
  });
});

// The page's leaving is a phone closing the game: the game is saved then (web/WebShell.cpp).
window.addEventListener('pagehide', function () {
  if (Module.calledRun && Module._veyrun_page_leaving) {
    Module._veyrun_page_leaving();
  }
});

Module.veyrunSave = { read: false, copying: false, again: false, copies: 0, failures: 0,
                      quickCopies: 0, restoredFrom: '' };

var VEYRUN_QUICK_COPY = 'veyrun-save-copy';
// When the last IndexedDB copy was taken (the time of the quick copy it matches).
var VEYRUN_IDB_STAMP = 'veyrun-save-idb-stamp';

function veyrunSaveFiles(folder, into) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name;
    var mode = FS.stat(path).mode;
    if (FS.isDir(mode)) {
      veyrunSaveFiles(path, into);
    } else if (FS.isFile(mode)) {
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      into[path.slice('/save/'.length)] = btoa(text);
    }
  });
  return into;
}

function veyrunClearFolder(folder) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name;
    if (FS.isDir(FS.stat(path).mode)) {
      veyrunClearFolder(path);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  });
}

// Writes the folder to localStorage now; returns the copy's time, 0 when it could not be kept
// (no localStorage, or a store too big for it: IndexedDB's copy still follows).
Module.veyrunQuickCopy = function () {
  try {
    // Never the same time twice: a copy must always read as newer than the one before.
    var stamp = Math.max(Date.now(), (Module.veyrunSave.lastStamp || 0) + 1);
    Module.veyrunSave.lastStamp = stamp;
    localStorage.setItem(VEYRUN_QUICK_COPY, JSON.stringify({ stamp: stamp, files: veyrunSaveFiles('/save', {}) }));
    Module.veyrunSave.quickCopies += 1;
    return stamp;
  } catch (error) {
    console.error('The quick copy of the saved game failed: ' + error);
    return 0;
  }
};

Module.veyrunTakeQuickCopyIfNewer = function () {
  var copy;
  try {
    copy = JSON.parse(localStorage.getItem(VEYRUN_QUICK_COPY) || 'null');
  } catch (error) {
    console.error('The quick copy of the saved game cannot be read: ' + error);
    return false;
  }
  var idbStamp = Number(localStorage.getItem(VEYRUN_IDB_STAMP) || 0);
  // IndexedDB's copy unless the quick one is newer, or IndexedDB could not be read at all.
  if (!copy || !copy.files || (Module.veyrunSave.read && !(copy.stamp > idbStamp))) {
    return false;
  }
  veyrunClearFolder('/save');
  Object.keys(copy.files).forEach(function (name) {
    var text = atob(copy.files[name]), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    var parts = name.split('/');
    for (var depth = 1; depth < parts.length; ++depth) {
      var dir = '/save/' + parts.slice(0, depth).join('/');
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    FS.writeFile('/save/' + name, bytes);
  });
  Module.veyrunSave.lastStamp = copy.stamp;
  console.log('The saved game comes from the quick copy of ' + new Date(copy.stamp).toISOString());
  return true;
};

Module.veyrunSaveToBrowser = function () {
  var save = Module.veyrunSave;
  var stamp = Module.veyrunQuickCopy();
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
      try {
        if (stamp) localStorage.setItem(VEYRUN_IDB_STAMP, String(stamp));
      } catch (ignored) {
        // no localStorage: IndexedDB's copy is the only one, and always taken
      }
    }
    if (save.again) {
      save.again = false;
      Module.veyrunSaveToBrowser();
    }
  });
};
