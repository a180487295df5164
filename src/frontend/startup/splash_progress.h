// The splash's loading bar: fills the splash's share of the start-up's bar as the item icons are baked or
// loaded (the real count of icons done), and says so.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SplashProgress : public Component {
 public:
  Ref<Image> fill;
  Ref<Text> label;

  void Update() override;
};
