// A picture in the interface: a sprite with a tint and a fill level from 0 to 1.
#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/ui/sprite.h"

class Image final : public Component {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial };

  SpritePtr sprite;
  Color color = Color::White();
  bool filled = false;  // when true, only `fillAmount` of the picture is drawn
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // takes taps
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (not a number counts as 0).
  void SetFillAmount(float amount);
  // Resizes the object's rectangle to the sprite's natural size (its anchors become a point, as sizeDelta is
  // then the whole size). Nothing without a sprite or a RectTransform.
  void SetNativeSize();

 private:
  float fillAmount_ = 1;
};
