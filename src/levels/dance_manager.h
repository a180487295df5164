// The dance floor: each tap plays the next dance on the doll, and after the dance's clip length the doll
// goes back to her idle pose at the play placement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"

class DanceManager : public Component {
 public:
  Ref<GameObject> Doll;
  Ref<Animator> animatorController;
  std::vector<std::string> animationClip;
  std::vector<std::shared_ptr<const AnimationClip>> Clip;
  int32_t CurrentAnim = 0;

  // Plays the next dance and starts its end.
  void ChangeDance();
  // Waits the length of Clip[index], then the idle pose at the play placement.
  Routine ResetPosition(int32_t index);
};
