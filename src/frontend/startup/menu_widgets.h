// Building blocks of the front-end screens: rounded panels, labels and buttons laid out on the 1080x1920
// canvas (positions are offsets of an element's centre from its parent's centre, y up), in the game's
// colours.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/color.h"
#include "platform/ui/sprite.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// The front end's colours.
struct MenuColors {
  static Color Blush() { return Color::FromBytes(253, 228, 238); }    // soft background
  static Color Petal() { return Color::FromBytes(248, 187, 208); }    // background shapes
  static Color Rose() { return Color::FromBytes(240, 81, 140); }      // main controls
  static Color Plum() { return Color::FromBytes(122, 46, 92); }       // titles and text
  static Color Lilac() { return Color::FromBytes(179, 157, 219); }    // second controls
  static Color Cream() { return Color::FromBytes(255, 250, 245); }    // cards
  static Color Shade() { return Color::FromBytes(40, 16, 34, 150); }  // dims what lies under a popup
};

// A sprite drawn by the renderer as a rounded rectangle of `radius` (no pixels).
SpritePtr RoundedSprite(const std::string& name, int width, int height, float radius);

// An empty interface object with a rectangle: centred at `position` with `size`.
GameObject* MakeNode(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size);
// A full-size object of its parent, tinted `color` (Color::Clear() for an invisible holder that still
// takes taps when `blocksTaps`).
GameObject* MakeScreen(const std::string& name, GameObject* parent, Color color, bool blocksTaps = true);
// A rounded box.
Image* MakeBox(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size, Color color,
               float radius);
// A text label.
Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& text, glm::vec2 position,
                glm::vec2 size, int fontSize, Color color, bool bold = false);
// A rounded button with a centred label (its child "Label").
Button* MakeButton(const std::string& name, GameObject* parent, const std::string& label, glm::vec2 position,
                   glm::vec2 size, Color fill, Color textColor = Color::White(), int fontSize = 56);
