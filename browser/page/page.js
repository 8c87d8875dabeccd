// The page around the game: the loading bar while the program and its packed content, art
// and sound load, the address's query as the game's arguments, and the game's failures.
//   index.html?scene=Level%20-%201&slot=Slot1   (a name alone, as in ?fixed-step, is a switch)
(function () {
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');

  function argumentsFromQuery(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  function show(fraction, message) {
    if (fraction !== null) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (message) text.textContent = message;
  }

  var pending = 0;
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: argumentsFromQuery(window.location.search),
    // The packed data reports "Downloading data... (loaded/total)" as it comes.
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
      if (m) show(Number(m[1]) / Math.max(1, Number(m[2])) * 0.9, 'Loading ' + Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB…');
      else if (status) show(null, status.replace(/\.\.\.$/, '…'));
    },
    monitorRunDependencies: function (left) {
      pending = Math.max(pending, left);
      if (left > 0) show(null, 'Preparing…');
    },
    onFirstFrame: function () {
      window.riftguardFirstFrameMs = performance.now();
      show(1, 'Ready');
      loading.classList.add('done');
    },
    onGameFailed: function (message) {
      loading.classList.remove('done');
      loading.classList.add('failed');
      show(null, 'The game could not start:\n' + message);
    },
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
  };
  window.addEventListener('error', function (e) {
    if (!window.riftguardFirstFrameMs) Module.onGameFailed(String(e.message || e));
  });
})();
