// Runs before the game: the address's options become the command line, and the data
// folder /zorvane is the browser's IndexedDB storage (IDBFS), loaded before main() and
// saved after every frame that wrote to it.
Module.arguments = Module.arguments || [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push('--' + key);
  if (value !== '') Module.arguments.push(value);
});
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/zorvane';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('zv-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('zorvane: the saved data could not be read', err);
    removeRunDependency('zv-data');
  });
  var state = { dirty: false, syncing: false, saves: 0 };
  Module.zvData = state;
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
    FS.syncfs(false, function (err) {
      state.syncing = false;
      if (err) console.error('zorvane: the data could not be saved', err);
      else state.saves++;
      if (state.dirty) Module.zvSyncData();
    });
  };
});
