/*
 * Polls the icon job each frame and scales its progress to the splash's share of the bar, so icons
 * half done fill a quarter of it.
 */
#include "frontend/startup/splash_progress.h"

#include "frontend/startup/startup_screen.h"
#include "platform/engine/registry.h"
#include "wardrobe/icons/item_icon_bake_job.h"

void SplashProgress::Update() {
  const float icons = ItemIconBakeJob::CurrentProgress();
  if (fill) fill->SetFillAmount(kSplashShareOfLoading * icons);
  if (label) label->text = icons < 1 ? "Preparing the wardrobe..." : "Getting ready...";
}

REGISTER_TYPE(SplashProgress) {
  type.Field("fill", &SplashProgress::fill);
  type.Field("label", &SplashProgress::label);
}
