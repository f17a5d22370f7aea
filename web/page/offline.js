// The packaged site (Module.version) has a service worker that keeps its files, so the game
// loads again without the network. Browsers offer one only to a secure page (HTTPS, or this
// machine itself).
//
// A new version is looked for whenever the tab hides (the page itself always comes from the
// network when there is one, so a new version plays at once; this brings the kept files up
// to it). Not while the game runs: a page busy with animation frames leaves the check
// waiting in Chromium, and a hidden tab gets none.
(function () {
  if (!Module.version || !('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('blockshot: the game will need the network next time: ' + error);
  });
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    navigator.serviceWorker.getRegistration()
      .then((registration) => registration && registration.update())
      .catch(() => {});  // offline: the kept version plays on
  });
})();
