// Runs inside the game's script, before main: the command line from the page address, the
// download of the game's code with its progress, what the game calls back (saves and quitting),
// the sound while the page is hidden, and the offline copy of the page's files.

// ?arg=--bot&arg=--seed=7 runs the game as `palisade --bot --seed=7`.
Module['arguments'] = new URLSearchParams(window.location.search).getAll('arg');

// main has returned: if it did not hand its frames to the page first, the game could not start.
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  if (!Module['palisadeStarted'] && Module['onStartFailed']) Module['onStartFailed']();
});

// The code is fetched here rather than by the runtime so that the loading bar follows it too.
// The response itself goes to the compiler (a copy of it is counted), so the browser can keep
// the compiled code with its cached copy.
Module['instantiateWasm'] = function (imports, receive) {
  var url = typeof locateFile === 'function' ? locateFile('palisade.wasm') : 'palisade.wasm';
  var total = (window.palisadeSizes && window.palisadeSizes.wasm) || 0;
  function counted(response) {
    if (!response.body || !total || !response.clone) return;
    var reader = response.clone().body.getReader();
    var got = 0;
    (function next() {
      reader.read().then(function (step) {
        if (step.done) return Module['wasmArrived'](1);
        got += step.value.length;
        Module['wasmArrived'](Math.min(1, got / total));
        next();
      }).catch(function () {});
    })();
  }
  fetch(url, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('palisade.wasm could not be loaded (' + response.status + ' ' + response.statusText + ')');
    counted(response);
    if (typeof WebAssembly.instantiateStreaming === 'function')
      return WebAssembly.instantiateStreaming(response, imports);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  }).then(function (result) {
    Module['wasmArrived'](1);
    receive(result.instance, result.module);
  }).catch(function (err) {
    abort('the game could not be loaded: ' + (err && err.message ? err.message : err));
  });
  return {}; // the exports come later, through `receive`
};

// After each frame in which the store committed: keep its files in the browser's storage.
Module['palisadeSaveStore'] = function (done) { palisadeKeeper.save(done); };

// Quitting: a page cannot close itself, so the game starts over at its title once the store is
// kept. If it cannot be kept, the player chooses: try again, or start over without it.
Module['palisadeRestart'] = function () {
  palisadeKeeper.save(function (err) {
    if (!err || err.name === 'NotOwner') return window.location.reload();
    window.palisadePage.unsaved('What was won since the last save is lost if the game starts over now: ' +
      palisadeKeeper.reason(err),
      function () {
        window.palisadePage.unsaved('', null, null);
        Module['palisadeRestart']();
      },
      function () { window.location.reload(); });
  });
};

// The page's sound, once SDL has made it.
function palisadeSound() { return Module['SDL2'] && Module['SDL2'].audioContext; }

// A hidden page is silent (the game pauses its battle itself) and saves, since a phone may end
// it at any moment without telling it. Shown again, the sound comes back if it played before.
var palisadeSilencedWhenHidden = false;
document.addEventListener('visibilitychange', function () {
  var sound = palisadeSound();
  if (document.visibilityState === 'hidden') {
    if (sound && sound.state === 'running') {
      palisadeSilencedWhenHidden = true;
      sound.suspend();
    }
    if (palisadeTab.owns()) palisadeKeeper.save();
  } else if (palisadeSilencedWhenHidden) {
    palisadeSilencedWhenHidden = false;
    if (sound) sound.resume();
  }
});

// Another tab takes the game over: stop here, keep the progress, then let go of the store.
palisadeTab.onHandOver(function (done) {
  if (Module['pauseMainLoop']) Module['pauseMainLoop']();
  var sound = palisadeSound();
  if (sound) sound.suspend();
  palisadeKeeper.save(function () { done(); });
});

// The page's files, kept by a service worker for offline play and quick starts.
if ('serviceWorker' in navigator && window.isSecureContext) {
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    navigator.serviceWorker.register('palisade-sw.js').catch(function (err) {
      console.warn('palisade: the page cannot be kept for offline play:', err);
    });
  });
}
