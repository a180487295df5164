// What the game loop's section files share while they build: the parts built so far, and a few builders
// of the loop's own controls on top of the front end's widgets.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "frontend/startup/menu_widgets.h"
#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"
#include "scenes/game_loop_section.h"

class Button;
class GameObject;
class Image;

// A picture box (white tint, so the sprite's own colours show), not taking taps.
Image* MakePicture(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                   SpritePtr sprite);
// Adds a call to a button, labelled for the inspector.
void OnTap(Button* button, std::function<void()> call, const std::string& label);
// Shows or hides an object that may be gone.
std::function<void()> ShowLater(GameObject* obj, bool shown);
// The click effect on every button under `root`.
void AddLoopClickSounds(GameObject* root);

// The section builders, in the order BuildGameLoopSection runs them.
void BuildLevelMap(DressUpParts& parts, GameLoopParts& loop);
void BuildCardPanel(DressUpParts& parts, GameLoopParts& loop);
void BuildPlayControls(DressUpParts& parts, GameLoopParts& loop);
void BuildJudgeScreens(DressUpParts& parts, GameLoopParts& loop);
void BuildGameServicesScreens(DressUpParts& parts, GameLoopParts& loop);
