// Saves and settings in the browser's persistent storage. /data (the game's data folder) is
// an IndexedDB-backed folder: it is read in before the game starts, and written back after
// every change to a file in it (a file written and closed, renamed or deleted), so that a
// reload or a closed tab keeps the progress. The game writes each file whole to a temporary
// name and renames it into place; the write-back of one frame's changes is one transaction.
// Module.riftguardStorage tells the page and the browser test how it goes.
var riftguardStorage = (Module['riftguardStorage'] = {
  folder: '/data',
  persistent: false, // false: IndexedDB is not there; progress lasts until the tab closes
  flushes: 0, // write-backs finished
  lastError: null,
  idle: null, // idle(): a promise that settles once nothing is left to write back
});

(function () {
  var scheduled = false;
  var running = false;
  var again = false;
  var waiters = [];

  function settle() {
    var w = waiters;
    waiters = [];
    w.forEach(function (resolve) { resolve(); });
  }

  function writeBack() {
    scheduled = false;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      riftguardStorage.flushes++;
      if (err) {
        riftguardStorage.lastError = String(err);
        console.error('riftguard: saves could not be written to the browser storage: ' + err);
      }
      if (again) {
        again = false;
        writeBack();
      } else {
        settle();
      }
    });
  }

  // Right after the code that changed a file returns (one write-back for a whole frame).
  function changed(path) {
    if (!riftguardStorage.persistent || scheduled) return;
    if (typeof path === 'string' && path.indexOf(riftguardStorage.folder + '/') !== 0 &&
        path !== riftguardStorage.folder) return;
    scheduled = true;
    Promise.resolve().then(writeBack);
  }

  riftguardStorage.idle = function () {
    if (!scheduled && !running) return Promise.resolve();
    return new Promise(function (resolve) { waiters.push(resolve); });
  };

  function watchChanges() {
    var close = FS.close;
    FS.close = function (stream) {
      var written = stream && (stream.flags & 3) !== 0; // O_WRONLY or O_RDWR
      var path = stream && stream.path;
      var result = close.apply(this, arguments);
      if (written) changed(path);
      return result;
    };
    // The C library hands these absolute paths; rename's first one is where the file was.
    ['rename', 'unlink', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (path, other) {
        var result = original.apply(this, arguments);
        changed(path);
        if (name === 'rename') changed(other);
        return result;
      };
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(riftguardStorage.folder);
    if (typeof indexedDB === 'undefined') {
      console.warn('riftguard: no IndexedDB in this browser; progress is kept only while the tab is open');
      return;
    }
    FS.mount(IDBFS, {}, riftguardStorage.folder);
    watchChanges();
    addRunDependency('riftguard-storage');
    FS.syncfs(true, function (err) {
      if (err) {
        riftguardStorage.lastError = String(err);
        console.warn('riftguard: the saved progress could not be read (' + err +
                     '); progress is kept only while the tab is open');
      } else {
        riftguardStorage.persistent = true;
        // Asks the browser not to clear the saves when the device runs short of space.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      }
      removeRunDependency('riftguard-storage');
    });
  });
})();
