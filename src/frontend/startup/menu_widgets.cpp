/*
 * Builds front-end interface objects in layers: MakeNode creates a placed rectangle, MakeBox and
 * MakeLabel put a picture or text on it, and MakeButton joins both under a Button. Each call
 * attaches its new object to the given parent and returns the object or its main component, so the
 * caller can go on adjusting it. Boxes leave taps alone unless a caller turns them on, as
 * MakeButton does.
 */
#include "frontend/startup/menu_widgets.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

SpritePtr RoundedSprite(const std::string& name, int width, int height, float radius) {
  SpritePtr sprite = MakeSprite(name, width, height);
  sprite->cornerRadius = radius;
  return sprite;
}

GameObject* MakeNode(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Place(position, size);
  return obj;
}

GameObject* MakeScreen(const std::string& name, GameObject* parent, Color color, bool blocksTaps) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Stretch();
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = blocksTaps;
  return obj;
}

Image* MakeBox(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size, Color color,
               float radius) {
  GameObject* obj = MakeNode(name, parent, position, size);
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  // With a radius of 0 no sprite is set, so the image keeps square corners.
  if (radius > 0)
    image->sprite = RoundedSprite(name, static_cast<int>(size.x), static_cast<int>(size.y), radius);
  return image;
}

Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& text, glm::vec2 position,
                glm::vec2 size, int fontSize, Color color, bool bold) {
  GameObject* obj = MakeNode(name, parent, position, size);
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = Text::Align::Center;
  return label;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& label, glm::vec2 position,
                   glm::vec2 size, Color fill, Color textColor, int fontSize) {
  // Half the shorter side as radius gives fully round ends: a 400 by 120 button gets 60.
  Image* face = MakeBox(name, parent, position, size, fill, std::min(size.x, size.y) / 2);
  // MakeBox switched taps off for plain decoration; a button's face must take them.
  face->raycastTarget = true;
  GameObject* obj = face->GetGameObject();
  auto* button = obj->AddComponent<Button>();
  if (!label.empty()) {
    Text* text = MakeLabel("Label", obj, label, {0, 0}, size, fontSize, textColor, true);
    // Stretching replaces the fixed rectangle from MakeLabel, so the label follows the button's
    // own size.
    text->GetGameObject()->GetComponent<RectTransform>()->Stretch();
  }
  return button;
}
