// A hidden tab (another app in front, the phone locked) or one being closed gets no more
// animation frames: the game saves at once, as a desktop game does when sent to the
// background, and the storage writes the files back (storage.js).
(function () {
  function background() {
    if (typeof Module['_riftguard_enter_background'] === 'function')
      Module['_riftguard_enter_background']();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') background();
  });
  window.addEventListener('pagehide', background);
})();
