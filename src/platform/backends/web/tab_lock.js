// Runs inside the game's script, before main: one tab of the game holds the progress store at a
// time, through a Web Lock named after the page's folder. A tab that opens while another holds it
// says so and offers to play here; taking over asks the holder (over a BroadcastChannel) to save
// and let go, so the new tab reads the newest progress and the old one never writes again. A
// holder that does not answer (a frozen background tab) has the lock taken from it.

var palisadeTab = (function () {
  var TAKE_OVER = 'take-over';
  var ANSWER_MS = 4000;
  var RESUME_KEY = 'palisade-take-over';
  var name = 'palisade store ' + window.location.pathname.replace(/[^/]*$/, '');
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  var held = false;
  var whenHeldCallbacks = [];
  var letGo = null;
  var handingOver = false;
  var handOver = null; // set by the page: stops the game and saves, then calls its argument

  function page() { return window.palisadePage; }

  function nowHeld() {
    if (held) return;
    held = true;
    page().elsewhere('', null);
    var callbacks = whenHeldCallbacks;
    whenHeldCallbacks = [];
    callbacks.forEach(function (callback) { callback(); });
  }

  // Keeps the lock until letGo() runs; a lock taken by another tab ends this tab's hold.
  function hold(options) {
    return navigator.locks.request(name, options, function (lock) {
      if (!lock) return undefined;
      if (held) return undefined; // a second grant after the lock was taken: nothing to keep
      nowHeld();
      return new Promise(function (resolve) { letGo = resolve; });
    }).then(function (result) {
      return result;
    }, function (err) {
      if (err && err.name === 'AbortError' && held) lost();
    });
  }

  function lost() {
    held = false;
    if (handOver) handOver(function () {});
    showElsewhere('The game is now played in another tab.', playHereAgain);
  }

  function showElsewhere(text, action) { page().elsewhere(text, action); }

  // A tab that has run the game reads the store anew by loading again, taking over at once.
  function playHereAgain() {
    try { sessionStorage.setItem(RESUME_KEY, '1'); } catch (e) { /* the prompt comes again */ }
    window.location.reload();
  }

  function takeOver() {
    showElsewhere('Waiting for the other tab to save…', function () {});
    if (channel) channel.postMessage(TAKE_OVER);
    hold({});
    setTimeout(function () {
      if (!held) hold({ steal: true });
    }, ANSWER_MS);
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data !== TAKE_OVER || !held || handingOver) return;
      handingOver = true;
      // Still the holder while the last save runs; then never again in this page's life.
      var done = function () {
        held = false;
        showElsewhere('The game is now played in another tab.', playHereAgain);
        if (letGo) letGo();
      };
      if (handOver) handOver(done);
      else done();
    };
  }

  // Calls `callback` once this tab holds the store (at once where the browser has no locks).
  function whenHeld(callback) {
    if (held) return callback();
    whenHeldCallbacks.push(callback);
    if (whenHeldCallbacks.length > 1) return;
    if (!navigator.locks || !navigator.locks.request) return nowHeld();
    var resume = false;
    try {
      resume = sessionStorage.getItem(RESUME_KEY) === '1';
      sessionStorage.removeItem(RESUME_KEY);
    } catch (e) { /* no session storage: ask as a new tab would */ }
    if (resume) return takeOver();
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (!lock) return 'busy';
      nowHeld();
      return new Promise(function (resolve) { letGo = resolve; });
    }).then(function (result) {
      if (result !== 'busy') return;
      showElsewhere('Play here, and the other tab saves your progress and stops.', takeOver);
      // Closing the other tab lets this one start by itself.
      hold({});
    }, function (err) {
      if (err && err.name === 'AbortError' && held) lost();
    });
  }

  return {
    whenHeld: whenHeld,
    owns: function () { return held; },
    onHandOver: function (fn) { handOver = fn; },
  };
})();
