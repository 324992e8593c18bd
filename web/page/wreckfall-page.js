// Wreckfall's page: checks the browser, shows loading progress, keeps the save in IndexedDB,
// then starts the game on the full-window canvas.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const started = performance.now();

  // What the game needs: WebAssembly with tail calls (its coroutines), WebGL and IndexedDB.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function')
      return 'This browser cannot run WebAssembly, which Wreckfall needs.';
    const tailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
      10, 6, 1, 4, 0, 18, 0, 11]);
    if (!WebAssembly.validate(tailCall))
      return 'This browser\'s WebAssembly lacks tail calls, which Wreckfall needs. A current browser has them.';
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl')))
      return 'This browser has WebGL turned off or missing, which Wreckfall draws with.';
    if (!window.indexedDB) return 'This browser offers no IndexedDB, where Wreckfall keeps your gold and scores.';
    return '';
  }
  const missing = missingFeature();
  if (missing) {
    $('loading').hidden = true;
    $('unsupported-text').textContent = missing;
    $('unsupported').hidden = false;
    window.wfState = { error: missing };
    return;
  }

  const state = window.wfState = { firstFrameMs: -1, saves: 0, syncs: 0, error: '' };
  function progress(fraction, text) {
    $('loading-fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('loading-text').textContent = text;
  }
  function fail(text) {
    state.error = text;
    $('loading').hidden = true;
    $('unsupported-text').textContent = text;
    $('unsupported').hidden = false;
  }

  // The save lives in SDL's data folder; IndexedDB keeps it between visits. One write at a time:
  // a save during a write is written by the next one.
  const saveRoot = '/libsdl';
  let syncing = false, again = false;
  function syncSave() {
    state.saves++;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('wreckfall: the save could not be stored:', err);
      else state.syncs++;
      if (again) { again = false; state.saves--; syncSave(); }
    });
  }

  // Audio may start only after a tap: resume the game's audio context on the first one.
  function resumeAudio() {
    const ctx = window.SDL2 && SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach((t) => window.addEventListener(t, resumeAudio, { passive: true }));

  window.Module = {
    canvas: $('canvas'),
    arguments: [],
    preRun: [function () {
      FS.mkdir(saveRoot);
      FS.mount(IDBFS, {}, saveRoot);
      addRunDependency('wf-save');
      FS.syncfs(true, (err) => {
        if (err) console.warn('wreckfall: no saved game could be read:', err);
        removeRunDependency('wf-save');
      });
    }],
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) progress(Number(m[1]) / Number(m[2]), 'Loading… ' + Math.round(Number(m[2]) / 1048576) + ' MB');
      else if (text) progress(1, text.replace(/\.\.\.$/, '…'));
    },
    monitorRunDependencies(left) { if (left === 0) progress(1, 'Starting…'); },
    wfSyncSave: syncSave,
    wfFirstFrame() {
      state.firstFrameMs = Math.round(performance.now() - started);
      $('loading').hidden = true;
      $('canvas').focus();
    },
    onAbort(what) { fail('Wreckfall stopped: ' + what); },
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  };
  window.addEventListener('orientationchange', () => window.dispatchEvent(new Event('resize')));

  const script = document.createElement('script');
  script.src = 'wreckfall.js';
  script.onerror = () => fail('The game could not be downloaded. Check the connection and reload.');
  document.body.appendChild(script);
})();
