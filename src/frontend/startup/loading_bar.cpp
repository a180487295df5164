/*
 * Switches the loading overlay on and off and starts the loader's animation on each opening. Both
 * object references must be set before either call; a loader without an Animator is shown without
 * animation.
 */
#include "frontend/startup/loading_bar.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/render/animator.h"

void LoadingBar::Open_Loading() {
  Loading_Panel->SetActive(true);
  Loading->SetActive(true);
  if (auto* animator = Loading->GetComponent<Animator>()) animator->Play("loader");
}

void LoadingBar::Close_Loading() {
  Loading->SetActive(false);
  Loading_Panel->SetActive(false);
}

REGISTER_TYPE(LoadingBar) {
  type.Field("Loading_Panel", &LoadingBar::Loading_Panel);
  type.Field("Loading", &LoadingBar::Loading);
  type.Op("Open_Loading", &LoadingBar::Open_Loading);
  type.Op("Close_Loading", &LoadingBar::Close_Loading);
}
