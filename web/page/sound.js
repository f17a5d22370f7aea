// Browsers keep sound off until the player touches the page, and only the end of a touch
// (or a click or key) counts as that touch: sound resumes there. It stops while the tab is
// hidden.
(function () {
  let unlocked = false;
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function unlock() {
    unlocked = true;
    if (audio() && audio().state === 'suspended') audio().resume();
  }
  for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  }
  document.addEventListener('visibilitychange', () => {
    if (!audio()) return;
    if (document.hidden) audio().suspend();
    else if (unlocked) audio().resume();
  });
})();
