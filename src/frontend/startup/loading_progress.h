// The loading screen's progress bar. A download reports no progress of its own, so while the configuration
// is in flight the bar creeps towards kInFlightCeiling (never claiming to be done) and fills when it ends.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The bar goes on from the splash's share (kSplashShareOfLoading), so the start-up shows one bar filling.
class LoadingProgress : public Component {
 public:
  // The most the bar shows before the download has ended.
  static constexpr float kInFlightCeiling = 0.9f;
  // Seconds for the bar to cover about two thirds of the way left to the ceiling.
  static constexpr float kCreepSeconds = 1.5f;

  Ref<Image> fill;  // a filled picture whose fill level is the progress
  Ref<Text> label;  // says what the game waits for

  float Progress() const { return progress_; }

  void OnEnable() override;
  void Update() override;
  // The overlay closes in the frame the download ends: the bar shows full from then on.
  void OnDisable() override;

 private:
  float progress_ = 0;
};
