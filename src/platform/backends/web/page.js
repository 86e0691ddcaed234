// Runs inside the game's script, before main: the command line from the page address, the
// progress store's folder kept in the browser's storage, and what the game calls back.

// ?arg=--bot&arg=--seed=7 runs the game as `palisade --bot --seed=7`.
Module['arguments'] = new URLSearchParams(window.location.search).getAll('arg');

var palisadeStore = { mounted: false, saving: false, again: false, after: [] };

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  // The store lives in $XDG_DATA_HOME/palisade: /data is copied from and to the browser's storage.
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('palisade-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('palisade: the saved progress could not be read from the browser storage', err);
    palisadeStore.mounted = true;
    removeRunDependency('palisade-store');
  });
});

// main has returned: if it did not hand its frames to the page first, the game could not start.
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  if (!Module['palisadeStarted'] && Module['onStartFailed']) Module['onStartFailed']();
});

// Copies the store's files into the browser's storage. Saves that come while a copy runs are
// folded into one more copy after it; `done` runs once everything asked for so far is kept.
Module['palisadeSaveStore'] = function (done) {
  if (done) palisadeStore.after.push(done);
  if (!palisadeStore.mounted) return;
  if (palisadeStore.saving) {
    palisadeStore.again = true;
    return;
  }
  palisadeStore.saving = true;
  var waiting = palisadeStore.after;
  palisadeStore.after = [];
  FS.syncfs(false, function (err) {
    palisadeStore.saving = false;
    if (err) console.warn('palisade: the progress could not be kept in the browser storage', err);
    if (palisadeStore.again) {
      palisadeStore.again = false;
      Module['palisadeSaveStore']();
    }
    waiting.forEach(function (callback) { callback(); });
  });
};

// A phone may end a hidden page at any moment without telling it.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['palisadeSaveStore']();
});

// Quitting: a page cannot close itself, so the game starts over at its title once the store is kept.
Module['palisadeRestart'] = function () {
  Module['palisadeSaveStore'](function () { window.location.reload(); });
};
