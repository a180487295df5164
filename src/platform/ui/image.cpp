#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/ui/rect_transform.h"

void Image::SetFillAmount(float amount) {
  // Not a number counts as empty: a fill level is always drawable.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  auto* rt = GetGameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Point anchors, so the size is exactly the picture's whatever the parent's size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

REGISTER_TYPE(Image) {
  type.Field("sprite", &Image::sprite);
  type.Field("color", &Image::color);
  type.Field("filled", &Image::filled);
  type.Field("raycastTarget", &Image::raycastTarget);
  type.Field("preserveAspect", &Image::preserveAspect);
  type.Property("FillAmount", &Image::FillAmount);
  type.Op("SetFillAmount", &Image::SetFillAmount);
  type.Op("SetNativeSize", &Image::SetNativeSize);
}
