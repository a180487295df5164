// The loading overlay: a full-screen panel with an animated loader on it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;

class LoadingBar : public Component {
 public:
  Ref<GameObject> Loading_Panel;  // the full-screen overlay
  Ref<GameObject> Loading;        // the loader on it; its Animator has the state "loader"

  // Shows the overlay and the loader and plays the loader's "loader" state.
  void Open_Loading();
  // Hides the loader, then the overlay.
  void Close_Loading();
};
