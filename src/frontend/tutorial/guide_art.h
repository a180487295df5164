// The tutorial's art, painted in code: Vivi, the guide figure (a little doll in a rose dress, in parts so
// her arms and head can move), her animation states, the pointing arrow and the pulsing ring that mark the
// control a step talks about, and the speech bubble.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/animator.h"
#include "platform/ui/sprite.h"

class GameObject;

// Puts the guide figure back into its entry state each time it is shown, as a fresh animation
// controller starts: a figure that closed (and shrank away) stands again when its overlay returns.
class GuideFigure : public Component {
 public:
  Ref<Animator> animator;
  std::string entryState = "Idle";
  void OnEnable() override;
};

// The guide figure under `parent`, centred at `position`, about 300 x 520 units at scale 1. Its animator
// knows "Idle", "Hometutor1", "CloseHome", "LevelTutor2", "CloseLevel", "PlayTutor2" and "ClosePlay".
Animator* BuildGuideFigure(const std::string& name, GameObject* parent, glm::vec2 position, float scale = 1);

// A speech bubble with `text`, its tail on the side of the figure (tailLeft: the figure stands left).
GameObject* BuildSpeechBubble(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                              const std::string& text, bool tailLeft);

// An arrow at `position` pointing at `target` (both in the parent's layout units), nudging toward it.
GameObject* BuildPointer(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 target);

// A pulsing ring around a control at `position` of `size`.
GameObject* BuildHighlight(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size);

// The level-map step's coin and diamond, `size` pixels square.
SpritePtr GuideCoin(int size = 120);
SpritePtr GuideDiamond(int size = 120);
