// The page side of the web build, run before the game's runtime starts: it checks the browser
// can play, turns the page's address into the game's command line, keeps the data folder in
// the browser's storage, shows the download, and starts and stops sound with the player.
(function () {
  const status = document.getElementById('status');
  const bar = document.getElementById('progress');

  function fail(message) {
    status.textContent = message;
    status.className = 'error';
    bar.hidden = true;
    throw new Error(message);
  }
  if (typeof WebAssembly !== 'object') fail('This browser cannot play Blockshot: it has no WebAssembly.');
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    fail('This browser cannot play Blockshot: WebGL is turned off or missing.');
  }

  const kData = '/data';
  const params = new URLSearchParams(location.search);
  const args = ['--assets', '/assets'];
  // A replay brings its own start and plays in a scratch folder: the player's data stays out.
  if (!params.has('replay')) args.push('--data-dir', kData);
  for (const name of ['seed', 'date']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('script')) args.push('--script', '/tmp/qa-script.txt');
  // ?replay=URL plays a recording fetched from this site; with ?headless it plays without
  // drawing, as fast as it can, and prints the run's summary to the console.
  const kReplay = '/tmp/played.replay';
  if (params.has('replay')) args.push('--replay', kReplay);
  if (params.has('headless')) args.push('--headless');
  // ?daily: one try at the day's challenge (the DAILY button loads the page so).
  if (params.has('daily')) args.push('--daily');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  // The data folder lives in IndexedDB. It is read before the game starts and written back
  // whenever the game replaces a file there (saves are written beside and renamed over).
  let syncing = false;
  let again = false;
  function flush() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('blockshot: could not store the save in the browser: ' + error);
      if (again) {
        again = false;
        flush();
      }
    });
  }
  // The asset package adds its own step here too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(kData);
    FS.mount(IDBFS, {}, kData);
    if (params.has('script')) FS.writeFile('/tmp/qa-script.txt', params.get('script'));
    if (params.has('replay')) {
      const from = new URL(params.get('replay'), location.href);
      if (from.origin !== location.origin) fail('A replay can only come from this site.');
      addRunDependency('replay');
      fetch(from).then((answer) => {
        if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
        return answer.arrayBuffer();
      }).then((bytes) => {
        FS.writeFile(kReplay, new Uint8Array(bytes));
        removeRunDependency('replay');
      }).catch((error) => fail('Could not fetch the replay: ' + error.message));
    }
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (to.startsWith(kData + '/')) flush();
    };
    addRunDependency('saved data');
    FS.syncfs(true, (error) => {
      if (error) console.error('blockshot: could not read the save from the browser: ' + error);
      Module.dataReady = true;
      removeRunDependency('saved data');
    });
  });

  // The save file as a download, for savetool or a backup.
  Module.exportSave = function () {
    const bytes = FS.readFile(kData + '/GameInfo.txt');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = 'GameInfo.txt';
    link.click();
  };

  Module.setStatus = function (text) {
    const m = text.match(/\(([\d.]+)\/([\d.]+)\)/);
    if (m) {
      bar.hidden = false;
      bar.value = Number(m[1]);
      bar.max = Number(m[2]);
    }
    status.textContent = text ? 'Loading…' : '';
    if (!text) {
      bar.hidden = true;
      document.getElementById('loading').hidden = true;
    }
  };
  Module.onAbort = function (what) {
    status.className = 'error';
    status.textContent = 'Blockshot stopped: ' + what;
    document.getElementById('loading').hidden = false;
  };

  // Browsers keep sound off until the player touches the page; it stops while the tab is hidden.
  let unlocked = false;
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function unlock() {
    unlocked = true;
    if (audio() && audio().state === 'suspended') audio().resume();
  }
  for (const type of ['touchstart', 'pointerdown', 'keydown']) window.addEventListener(type, unlock, { capture: true });
  document.addEventListener('visibilitychange', () => {
    if (!audio()) return;
    if (document.hidden) audio().suspend();
    else if (unlocked) audio().resume();
  });

  const full = document.getElementById('fullscreen');
  if (document.fullscreenEnabled) {
    full.hidden = false;
    full.addEventListener('click', () => document.documentElement.requestFullscreen().catch(() => {}));
    document.addEventListener('fullscreenchange', () => { full.hidden = !!document.fullscreenElement; });
  }
  // A long press must not open a menu over the game.
  Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
})();
