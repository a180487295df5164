// Keeps the object facing the doll: every frame its forward axis turns toward the doll's position.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class Lookat : public Component {
 public:
  Ref<GameObject> doll;

  // Turns the forward axis toward `doll`; while there is no doll the heading stays as it is.
  void Update() override;
};
