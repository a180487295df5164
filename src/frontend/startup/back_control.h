// The back key (Esc on the desktop): goes back one screen from whichever of its screens is on top, the
// way each screen's own back or close control does; on the home screen it asks before the game ends.
// Screens are added bottom first; the last added screen that is shown is the one that goes back.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class BackControl : public Component {
 public:
  static inline Ref<BackControl> Instance;

  // `back` runs when the back key is pressed while `screen` is the topmost shown screen of the list.
  void Add(GameObject* screen, std::function<void()> back);
  // One step back (bindable; the back key calls it).
  void GoBack();
  int Steps() const { return static_cast<int>(steps_.size()); }

  void Awake() override { Instance = this; }
  void Update() override;

  static void ResetToLaunchValues() { Instance = nullptr; }

 private:
  struct Step {
    Ref<GameObject> screen;
    std::function<void()> back;
  };
  std::vector<Step> steps_;
};
