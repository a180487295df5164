// The play panel, the dressing screen: its level reset at the start of every level (the doll back to her
// base layer and default hair, the dress-up group open on its first tool, the idle pose), the pose control
// that cycles the doll's poses, and the exit popup's closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

class PlayPanel : public Component {
 public:
  static inline Ref<PlayPanel> inst;

  Ref<GameObject> BikiniTop, BikiniBottom;
  std::vector<Ref<GameObject>> BottomTool;
  Ref<GameObject> DressupTool, MakeupTool;
  Ref<GameObject> DressupBottom, MakeupBottom;
  SpritePtr Select;
  std::vector<Ref<Image>> Tool;
  std::vector<SpritePtr> DeSelectImg;
  Ref<GameObject> ExitPop;
  std::vector<Ref<GameObject>> DollItem;
  Ref<GameObject> Defult_Hair;
  Ref<Animator> Dollanimator;
  std::vector<std::string> animationClips;
  std::vector<glm::vec3> DollPosition, DollRotation;
  int32_t CurrentAnim = 0;

  void Awake() override { inst = this; }

  // The level reset; the caller has set PlayerData.CurrentCatIndex and CurentPairIndex.
  void Play();
  // Plays the next pose of animationClips at its placement.
  void ChangeDollPose();
  // Hides the exit popup 0.15 seconds later.
  void ClosePop();
  void CloseSubmit();
  // Shows the exit popup (the play panel's exit control).
  void OpenExitPop();
};
