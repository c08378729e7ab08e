// Runs before the program: the page's query string gives its environment
// (index.html?ZOLT_CLOCK=fixed:16&ZOLT_FRAMES=300), frames follow the display
// unless it says ZOLT_VSYNC=off, and the preloaded data folder, /game, becomes
// the current directory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  ENV.ZOLT_VSYNC = 'on';
  const query = new URLSearchParams(window.location.search);
  query.forEach(function(value, name) {
    if (name.startsWith('ZOLT_')) ENV[name] = value;
  });
});
Module.onRuntimeInitialized = function() {
  FS.chdir('/game');
};
// When the program has ended (its window closed, or ZOLT_FRAMES passed) the
// page keeps its last frame, put on the canvas now if it waits for the next
// refresh; the exit code is kept for whoever watches.
Module.onExit = function(code) {
  if (Module.zoltShowFrame) Module.zoltShowFrame();
  Module.zoltExitCode = code;
};
