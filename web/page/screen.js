// The game's screen is the page's own portrait box (less the safe-area insets) in device
// pixels, so a phone of any shape is filled edge to edge. A phone turned sideways holds the
// game under "Turn your phone upright" until it is upright again (and, over a moving run,
// until the player taps). When the box changes for good (a desktop window resized, a
// tablet's split view), the page starts the game again at the new size, once no run is
// being played (the save is kept).
(function () {
  const stage = document.getElementById('stage');
  const upright = document.getElementById('upright');
  const uprightText = document.getElementById('upright-text');
  // A desktop browser has a fine pointer; a phone or tablet has only fingers.
  const phone = navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches;
  // Mobile browsers grow and shrink the page's height as their address bar slides: changes
  // below these shares keep the screen (the game is letterboxed by that sliver instead).
  const kWidthChange = 0.02;
  const kHeightChange = 0.15;
  const kDesktopAspect = 9 / 16;

  function portraitBox() {
    const box = stage.getBoundingClientRect();
    let width = box.width;
    let height = box.height;
    if (width > height) {
      if (phone) [width, height] = [height, width];
      else width = Math.min(width, height * kDesktopAspect);  // a portrait column of a wide window
    }
    const ratio = window.devicePixelRatio || 1;
    return { width: Math.round(width * ratio), height: Math.round(height * ratio) };
  }
  function sideways() {
    // A phone's keyboard, up for the page's text field, can leave the page wider than high.
    if (Module.textPrompt && Module.textPrompt.shown) return false;
    return phone && window.innerWidth > window.innerHeight;
  }

  const gameScreen = portraitBox();
  Module.screenSize = gameScreen;
  // A replay and the daily challenge bring their own screen; they are letterboxed.
  const ownScreen = !Module.params.has('replay') && !Module.params.has('daily');
  if (ownScreen) Module.arguments.push('--screen', gameScreen.width + 'x' + gameScreen.height);

  // The game says whether a run is being played and whether it moves (see shell/WebPage).
  Module.runInProgress = false;
  Module.runMoving = false;
  let restarting = false;
  function changedForGood(now) {
    return Math.abs(now.width - gameScreen.width) > gameScreen.width * kWidthChange ||
           Math.abs(now.height - gameScreen.height) > gameScreen.height * kHeightChange;
  }
  function restartIfResized() {
    if (!ownScreen || restarting || sideways() || Module.runInProgress || !Module.calledRun) return;
    if (!changedForGood(portraitBox())) return;
    restarting = true;
    Module.flushData().then(() => location.reload());
  }
  Module.onRunEnded = restartIfResized;

  // Held while sideways; once upright the hold waits for the player's tap, but only over a
  // run in motion: a paused run, the end card and the menus wait for the player already, and
  // the hold's caption would lie over their buttons.
  let awaitingTap = false;
  // Sideways the stage keeps its upright size (the cover hides it), so the canvas is never
  // resized under a held run and shows it as it was when the phone is turned back.
  function keepStage(upright) {
    const ratio = window.devicePixelRatio || 1;
    stage.style.width = upright ? '' : gameScreen.width / ratio + 'px';
    stage.style.height = upright ? '' : gameScreen.height / ratio + 'px';
    stage.style.right = upright ? '' : 'auto';
    stage.style.bottom = upright ? '' : 'auto';
  }
  function orient() {
    keepStage(!sideways());
    if (sideways()) {
      Module.holdGame = true;
      awaitingTap = false;
      uprightText.textContent = 'Turn your phone upright';
      upright.classList.remove('waiting');
      upright.hidden = false;
    } else if (Module.holdGame && !awaitingTap && !Module.runMoving) {
      playOn();
    } else if (Module.holdGame && !awaitingTap) {
      awaitingTap = true;
      uprightText.textContent = 'Tap to play on';
      upright.classList.add('waiting');
    }
    restartIfResized();
  }
  function playOn() {
    awaitingTap = false;
    upright.hidden = true;
    Module.holdGame = false;
  }
  upright.addEventListener('click', () => {
    if (awaitingTap) playOn();
  });
  window.addEventListener('resize', orient);
  if (screen.orientation) screen.orientation.addEventListener('change', orient);
  orient();

  const full = document.getElementById('fullscreen');
  if (document.fullscreenEnabled) {
    const showFull = () => { full.hidden = !!document.fullscreenElement || Module.runInProgress; };
    showFull();
    full.addEventListener('click', () => document.documentElement.requestFullscreen().catch(() => {}));
    document.addEventListener('fullscreenchange', showFull);
    Module.onRunInProgress = showFull;
  }
})();
