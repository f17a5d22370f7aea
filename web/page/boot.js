// The page side of the web build, run before the game's runtime starts (the other files of
// this folder follow it): it checks the browser can play, turns the page's address into the
// game's command line, finds the versioned files and shows the download.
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

  const params = new URLSearchParams(location.search);
  Module.params = params;
  Module.dataFolder = '/data';
  const args = ['--assets', '/assets'];
  // A replay brings its own start and plays in a scratch folder: the player's data stays out.
  if (!params.has('replay')) args.push('--data-dir', Module.dataFolder);
  for (const name of ['seed', 'date']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  // The game picks its renderer as on the desktop (WebGL only where it is not itself drawn on
  // the CPU; see the game's log); ?renderer= overrides that.
  const renderers = new Map([['software', 'software'], ['webgl', 'gpu']]);
  if (params.has('renderer')) {
    const renderer = renderers.get(params.get('renderer'));
    if (!renderer) fail('?renderer= takes software or webgl, not "' + params.get('renderer') + '".');
    args.push('--renderer', renderer);
  }
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('script')) args.push('--script', '/tmp/qa-script.txt');
  if (params.has('record')) args.push('--record', '/tmp/replay.txt');
  // ?replay=URL plays a recording fetched from this site; with ?headless it plays without
  // drawing, as fast as it can, and prints the run's summary to the console.
  const kReplay = '/tmp/played.replay';
  if (params.has('replay')) args.push('--replay', kReplay);
  if (params.has('headless')) args.push('--headless');
  // ?daily: one try at the day's challenge (the DAILY button loads the page so).
  if (params.has('daily')) args.push('--daily');
  // The board's own server marks the page it sends: the board is then this page's origin.
  // Nothing in the address can name a board.
  const board = document.querySelector('meta[name="blockshot-board"]');
  if (board && board.content && !params.has('replay')) args.push('--board', new URL(board.content, location.origin).href);
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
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
  });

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

  // A long press must not open a menu over the game.
  Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
})();
