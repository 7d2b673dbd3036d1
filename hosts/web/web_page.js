// The page's side of the game (emscripten's --pre-js, so it runs inside the module before main):
// the query as the command line, the progress folder from IndexedDB, the canvas fitted to the
// window, the loading bar, and the way back to the page's start.
(function() {
  // ?level=3&lang=de&seed=7&trace=1&tap=50:805,430 -> --level 3 --lang de --seed 7 --trace --tap 50:805,430
  var args = [];
  new URLSearchParams(window.location.search).forEach(function(value, key) {
    if (!/^[a-z-]+$/.test(key)) return;
    args.push('--' + key);
    if (key !== 'trace') args.push(value);
  });
  Module['arguments'] = args;

  var canvas = document.getElementById('canvas');

  // The canvas fills the window as far as the game's landscape shapes allow: from 4:3 (a tablet)
  // to 2.2:1 (a long phone). Past those it keeps the nearest of the two and is centred with the
  // page's background around it; the game lays its screens out for whatever size it gets.
  var kMinAspect = 4 / 3, kMaxAspect = 2.2, kMaxSide = 4096;
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    if (w <= 0 || h <= 0) return;
    var cssW = w, cssH = h;
    if (w / h < kMinAspect) cssH = w / kMinAspect;
    if (w / h > kMaxAspect) cssW = h * kMaxAspect;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    var ratio = window.devicePixelRatio || 1;
    var pw = Math.round(cssW * ratio), ph = Math.round(cssH * ratio);
    var over = Math.max(pw, ph) / kMaxSide;
    if (over > 1) { pw = Math.floor(pw / over); ph = Math.floor(ph / over); }
    // The game reads the new size at its next frame (WebCanvas::followPageSize).
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
  }
  fit();
  window.addEventListener('resize', fit);

  // The loading bar follows the data file's download ("Downloading data... (loaded/total)").
  var bar = document.getElementById('progress-bar');
  var status = document.getElementById('status');
  Module['setStatus'] = function(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && bar) bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
    if (status && text) status.textContent = text.replace(/\s*\(.*\)$/, '');
  };

  // Progress lives in /progress, kept in IndexedDB. It is read before main runs; every write of
  // the store asks for a copy back (persist), one at a time, the last one always following.
  var syncing = false, again = false, afterSync = [];
  function syncOut() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.log('progress: the browser refused to store it (' + err + '); kept for this visit only');
      if (again) { again = false; syncOut(); return; }
      var waiting = afterSync; afterSync = [];
      waiting.forEach(function(f) { f(); });
    });
  }
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    FS.mkdir('/progress');
    try {
      FS.mount(IDBFS, {}, '/progress');
    } catch (e) {
      console.log('progress: no browser storage (' + e + '); progress lasts for this visit only');
      return;
    }
    addRunDependency('vantorra-progress');
    FS.syncfs(true, function(err) {
      if (err) console.log('progress: cannot read the browser storage (' + err + '); starting afresh');
      removeRunDependency('vantorra-progress');
    });
  });

  Module['vantorraPage'] = {
    persist: syncOut,
    // Whether every write has reached the browser's storage.
    idle: function() { return !syncing && !again; },
    ready: function() {
      var loading = document.getElementById('loading');
      if (loading) loading.style.display = 'none';
      canvas.focus();
    },
    // The game's exit: stop, let the last write reach the storage, then load the page afresh at
    // its start (the splash), without the query that may have sent it into a level.
    exitToStart: function() {
      Module['pauseMainLoop']();
      var leave = function() { window.location.replace(window.location.pathname); };
      if (syncing) afterSync.push(leave); else leave();
    }
  };
})();
