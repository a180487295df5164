// A text label.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

// Holds only data: what a label says and how it looks, by default black, centred, 36 units high
// and not bold.
class Text final : public Component {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  std::string text;
  Color color = Color::Black();
  int fontSize = 36;  // layout units
  Align alignment = Align::Center;
  bool bold = false;
  bool raycastTarget = false;
};
