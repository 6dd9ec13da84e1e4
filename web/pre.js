// Runs before the game: the address's options become the command line, and the data
// folder /zorvane is the browser's IndexedDB storage (IDBFS), loaded before main() and
// saved after every frame that wrote to it. Where the browser has no IndexedDB or it
// fails (some private modes) the game plays on from memory and says so once (failed).
Module.arguments = Module.arguments || [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push('--' + key);
  if (value !== '') Module.arguments.push(value);
});
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/zorvane';
  FS.mkdir(dir);
  var state = { dirty: false, syncing: false, saves: 0, failed: false };
  Module.zvData = state;
  function failed(what, err) {
    if (!state.failed) console.warn('zorvane: ' + what + ' in this browser\'s storage', err);
    state.failed = true;
  }
  // Without IndexedDB at all the browser's file system would abort the page: the folder
  // stays in memory only.
  var storage = window.indexedDB || window.webkitIndexedDB;
  if (!storage) {
    failed('nothing can be kept', 'no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('zv-data');
  try {
    FS.syncfs(true, function (err) {
      if (err) failed('the saved data could not be read', err);
      removeRunDependency('zv-data');
    });
  } catch (err) {
    failed('the saved data could not be read', err);
    removeRunDependency('zv-data');
  }
  function under(path) { return typeof path === 'string' && path.indexOf(dir + '/') === 0; }
  function mark(path) { if (under(path)) state.dirty = true; }
  var write = FS.write, unlink = FS.unlink, rename = FS.rename, truncate = FS.truncate;
  FS.write = function (stream) { if (stream) mark(stream.path); return write.apply(this, arguments); };
  FS.unlink = function (path) { mark(path); return unlink.apply(this, arguments); };
  FS.rename = function (a, b) { mark(a); mark(b); return rename.apply(this, arguments); };
  FS.truncate = function (path) { mark(path); return truncate.apply(this, arguments); };
  // Called by the game after the ticks of a frame: the writes of those ticks are complete.
  Module.zvSyncData = function () {
    if (!state.dirty || state.syncing) return;
    state.dirty = false;
    state.syncing = true;
    var done = function (err) {
      state.syncing = false;
      if (err) failed('the data could not be saved', err);
      else state.saves++;
      if (state.dirty) Module.zvSyncData();
    };
    try {
      FS.syncfs(false, done);
    } catch (err) {
      done(err);
    }
  };
});
