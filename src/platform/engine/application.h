// The run's own end, asked for by the game (the player confirmed leaving): the window's loop ends after the
// frame in which it was asked, the way closing the window ends it.
#pragma once

class Application {
 public:
  static inline bool quitRequested = false;

  static void Quit() { quitRequested = true; }
  // A fresh launch keeps running.
  static void ResetToLaunchValues() { quitRequested = false; }
};
