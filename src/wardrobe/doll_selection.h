// The panel switch in front of the doll-selection screen: the splash panel's play control hides the splash
// panel and shows the doll-selection panel.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class DollSelection : public Component {
 public:
  static inline Ref<DollSelection> Instance;
  Ref<GameObject> splashpanel;
  Ref<GameObject> DollSelectPenal;

  void Awake() override { Instance = this; }
  // Hides splashpanel, then shows DollSelectPenal.
  void PlayButtton();
  // Bindable; has no effect.
  void dollSelecion() {}

  // Instance absent: a fresh launch.
  static void ResetToLaunchValues() { Instance = nullptr; }
};
