// Browsers keep a page's sound suspended until the player touches it. SDL's own resumer
// listens for touchstart, which does not count as such a touch on phones, and for mouse
// presses, which a touch never makes here (the game takes touches as fingers): the sound is
// resumed on the first touch that ends, click or key instead, as often as the browser
// suspends it again.
(function () {
  var events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function resume() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running' && context.resume) context.resume();
  }
  events.forEach(function (name) { window.addEventListener(name, resume, true); });
  // A hidden tab gets no frames: its sound pauses with the game and comes back with it (a
  // page once touched may resume its sound without a new touch).
  document.addEventListener('visibilitychange', function () {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (document.visibilityState === 'hidden') {
      if (context.state === 'running') context.suspend();
    } else {
      resume();
    }
  });
  Module['riftguardAudioState'] = function () {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  };
})();
