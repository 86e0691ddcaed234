// Runs inside the game's script, before main: keeps the progress store's folder (/data in the
// game's in-memory files) in the browser's IndexedDB. It reads the folder in before main starts
// and writes changed files back after each save. Storage that is missing, refused or full never
// stops the game: a notice on the page says progress is not being kept and why, and the save is
// tried again later until it lands.
//
// Records are kept as earlier builds of the page kept them (path -> {timestamp, mode, contents}),
// in a database named after the page's folder, so that two copies of the game on one site keep
// two stores. Earlier builds kept one database for the whole site, named after the folder
// itself: a page whose own database is still empty starts from that one's records, and leaves
// it as it was.

var palisadeKeeper = (function () {
  var FOLDER = '/data';
  var DB_VERSION = 21;
  var RECORDS = 'FILE_DATA';
  var ANSWER_MS = 10000; // storage that has not answered by then is taken as failed
  var RETRY_FIRST_MS = 2000;
  var RETRY_LAST_MS = 30000;
  var pageFolder = window.location.pathname.replace(/[^/]*$/, '');
  var dbName = 'palisade ' + pageFolder;
  var EARLIER_DB_NAME = FOLDER;

  var db = null;
  var readAtStart = false; // the saved progress was read: writing cannot lose older progress
  var kept = {}; // the paths the database holds, as far as this page knows
  var saving = false;
  var again = false;
  var waiting = []; // callbacks of saves asked for since the running one began
  var failing = null; // the reason of the last failed save, until one lands
  var retryMs = RETRY_FIRST_MS;
  var retryTimer = 0;
  var locked = false; // progress that could not be read must not be written over
  var askedToPersist = false;

  function page() { return window.palisadePage; }

  // What a player can make of a storage error.
  function reason(err) {
    var name = err && err.name;
    if (name === 'NoStorage') return 'this browser gives the page no storage.';
    if (name === 'SecurityError' || name === 'InvalidStateError')
      return 'the browser does not let this page keep data (private browsing, or site data blocked).';
    if (name === 'QuotaExceededError') return "the browser's storage for this page is full.";
    if (name === 'Timeout') return "the browser's storage does not answer.";
    return 'the browser\'s storage refused it (' + (name || 'error') + (err && err.message ? ': ' + err.message : '') + ').';
  }

  function failure(name, message) {
    var e = new Error(message || name);
    e.name = name;
    return e;
  }

  // Calls `callback` once: with the first answer, or with a time-out if none comes.
  function once(callback) {
    var answered = false;
    var timer = setTimeout(function () { finish(failure('Timeout')); }, ANSWER_MS);
    function finish(err, value) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      callback(err, value);
    }
    return finish;
  }

  function openDb(callback) {
    if (db) return callback(null, db);
    var done = once(callback);
    var factory;
    try {
      factory = window.indexedDB;
    } catch (e) {
      return done(e);
    }
    if (!factory) return done(failure('NoStorage'));
    var req;
    try {
      req = factory.open(dbName, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var store = req.result.objectStoreNames.contains(RECORDS)
        ? req.transaction.objectStore(RECORDS)
        : req.result.createObjectStore(RECORDS);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onsuccess = function () {
      db = req.result;
      // Another page asking for a newer layout: let it have the database.
      db.onversionchange = function () { db.close(); db = null; };
      done(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || failure('UnknownError'));
    };
    req.onblocked = function () { done(failure('Timeout', 'the storage is held by an older copy of the page')); };
  }

  // One transaction over the records; `work(store, tx)` queues its requests. The callback has
  // the transaction's own outcome: complete, error or abort (a full disk shows only as abort).
  function transact(mode, work, callback) {
    openDb(function (err, database) {
      if (err) return callback(err);
      var done = once(callback);
      var tx;
      try {
        tx = database.transaction([RECORDS], mode);
        work(tx.objectStore(RECORDS), tx);
      } catch (e) {
        if (e && e.name === 'InvalidStateError') db = null; // closed under us: open anew next time
        return done(e);
      }
      tx.oncomplete = function () { done(null); };
      tx.onerror = function (e) {
        e.preventDefault();
        done(tx.error || (e.target && e.target.error) || failure('UnknownError'));
      };
      tx.onabort = function () { done(tx.error || failure('AbortError', 'the save was abandoned')); };
    });
  }

  function timestampOf(stat) { return stat.mtime instanceof Date ? stat.mtime.getTime() : Number(stat.mtime); }

  // Every folder and file under FOLDER, parents first.
  function localEntries() {
    var entries = {};
    var check = [FOLDER];
    while (check.length) {
      var path = check.pop();
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var child = path + '/' + name;
        var stat = FS.stat(child);
        entries[child] = { stat: stat, dir: FS.isDir(stat.mode) };
        if (FS.isDir(stat.mode)) check.push(child);
      });
    }
    return entries;
  }

  // Every record of the open database, in key order: `callback(err, records)`.
  function readRecords(callback) {
    var records = [];
    transact('readonly', function (store) {
      var req = store.openCursor();
      req.onsuccess = function () {
        var cursor = req.result;
        if (!cursor) return;
        records.push([cursor.key, cursor.value]);
        cursor.continue();
      };
    }, function (err) {
      if (err) return callback(err);
      records.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });
      callback(null, records);
    });
  }

  // The records of the database earlier builds kept for the whole site, or none when there is
  // no such database or it cannot be read: it is only ever read, and never made.
  function readEarlierRecords(callback) {
    var done = once(function (err, records) { callback(err ? [] : records || []); });
    var req;
    try {
      req = window.indexedDB.open(EARLIER_DB_NAME);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () { req.transaction.abort(); }; // it did not exist
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || failure('UnknownError'));
    };
    req.onsuccess = function () {
      var earlier = req.result;
      var records = [];
      try {
        if (!earlier.objectStoreNames.contains(RECORDS)) {
          earlier.close();
          return done(null, records);
        }
        var cursor = earlier.transaction([RECORDS], 'readonly').objectStore(RECORDS).openCursor();
        cursor.onsuccess = function () {
          var at = cursor.result;
          if (!at) {
            earlier.close();
            records.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });
            return done(null, records);
          }
          records.push([at.key, at.value]);
          at.continue();
        };
        cursor.onerror = function (e) {
          e.preventDefault();
          earlier.close();
          done(cursor.error || failure('UnknownError'));
        };
      } catch (e) {
        earlier.close();
        done(e);
      }
    };
  }

  // Writes records into the game's files; `held` says whether this page's database holds them.
  function applyRecords(records, held) {
    records.forEach(function (r) {
      var path = r[0], entry = r[1];
      if (typeof path !== 'string' || path.indexOf(FOLDER + '/') !== 0) return;
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path, entry.mode);
      } else {
        FS.writeFile(path, entry.contents, { canOwn: true });
        FS.chmod(path, entry.mode);
      }
      var t = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Number(entry.timestamp);
      FS.utime(path, t, t);
      if (held) kept[path] = true;
    });
  }

  // Reads the saved folder into the game's files. `callback(err)`; on an error the game starts
  // with no saved progress.
  function load(callback) {
    readRecords(function (err, records) {
      if (err) return callback(err);
      function apply(list, held) {
        try {
          applyRecords(list, held);
        } catch (e) {
          return callback(e);
        }
        readAtStart = true;
        callback(null);
      }
      if (records.length) return apply(records, true);
      // The first save writes what is taken over into this page's own database.
      readEarlierRecords(function (earlier) { apply(earlier, false); });
    });
  }

  // Writes every file of the folder (the store is a few pages: a timestamp could miss a change
  // made within the same millisecond) and removes the ones that are gone.
  function write(callback) {
    var local = localEntries();
    var paths = Object.keys(local).sort();
    var gone = Object.keys(kept).filter(function (path) { return !local[path]; });
    if (!paths.length && !gone.length) return callback(null);
    var found = 0;
    transact('readwrite', function (store, tx) {
      if (!readAtStart) {
        // The progress could not be read at the start; write only into an empty store.
        store.count().onsuccess = function (e) {
          found = e.target.result;
          if (found > 0) tx.abort();
        };
      }
      paths.forEach(function (path) {
        var entry = local[path];
        var record = { timestamp: new Date(timestampOf(entry.stat)), mode: entry.stat.mode };
        if (!entry.dir) record.contents = FS.readFile(path);
        store.put(record, path);
      });
      gone.sort().reverse().forEach(function (path) { store.delete(path); });
    }, function (err) {
      if (err && found > 0) {
        locked = true;
        return callback(failure('Locked'));
      }
      if (err) return callback(err);
      kept = {};
      paths.forEach(function (path) { kept[path] = true; });
      readAtStart = true;
      callback(null);
    });
  }

  function saved(err) {
    saving = false;
    var callbacks = waiting;
    waiting = [];
    if (err) {
      failing = err;
      if (err.name === 'Locked') {
        page().notice('store', 'Progress is not being saved: what was saved before could not be read, ' +
          'and this visit leaves it as it is. Reload the page to play on with it.');
      } else {
        page().notice('store', 'Progress cannot be saved: ' + reason(err) + ' Trying again…');
        clearTimeout(retryTimer);
        retryTimer = setTimeout(function () { save(); }, retryMs);
        retryMs = Math.min(RETRY_LAST_MS, retryMs * 2);
      }
      console.warn('palisade: the progress could not be kept in the browser storage:', err);
    } else {
      if (failing) page().notice('store', 'Progress is saved again.', { mild: true, seconds: 4 });
      failing = null;
      retryMs = RETRY_FIRST_MS;
    }
    if (again) {
      again = false;
      save();
    }
    callbacks.forEach(function (callback) { callback(err); });
  }

  // Saves the folder; saves asked for while one runs are folded into one more after it.
  // `done(err)` runs once what was asked for so far is kept, or has failed.
  function save(done) {
    if (done) waiting.push(done);
    if (locked) return saved(failure('Locked'));
    if (saving) {
      again = true;
      return;
    }
    if (window.palisadeTab && !window.palisadeTab.owns()) {
      var callbacks = waiting;
      waiting = [];
      callbacks.forEach(function (callback) { callback(failure('NotOwner', 'another tab holds the progress')); });
      return;
    }
    clearTimeout(retryTimer);
    saving = true;
    try {
      write(saved);
    } catch (e) {
      saved(e);
    }
  }

  // Asks once that the browser keep the progress when it runs short of space, and says so if it
  // will not.
  function askToPersist() {
    // Storage that fails already has its own notice.
    if (askedToPersist || failing || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      if (!granted && !failing)
        page().notice('persist', 'The browser may clear saved progress when space runs short; ' +
          'adding the game to the home screen helps keep it.', { mild: true, seconds: 6 });
    }).catch(function () {});
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    // The store lives in $XDG_DATA_HOME/palisade.
    ENV['XDG_DATA_HOME'] = FOLDER;
    if (Module['palisadeBuild']) ENV['PALISADE_BUILD'] = Module['palisadeBuild'];
    FS.mkdir(FOLDER);
    addRunDependency('palisade-store');
    function read() {
      load(function (err) {
        if (err) {
          page().notice('store', 'Progress cannot be saved: ' + reason(err));
          console.warn('palisade: the saved progress could not be read from the browser storage:', err);
          failing = err;
        }
        removeRunDependency('palisade-store');
      });
    }
    // Read only once this tab holds the store, so that no other tab writes after the read.
    if (window.palisadeTab) window.palisadeTab.whenHeld(read);
    else read();
  });

  return { save: save, askToPersist: askToPersist, failing: function () { return failing; }, reason: reason };
})();
