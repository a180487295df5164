/*
 * Derives the bar's level and its label each frame from the stage the APIManager reports, and
 * holds the level while waiting or without a network. With no manager present the stage counts as
 * Waiting.
 */
#include "frontend/startup/loading_progress.h"

#include <cmath>

#include "config/api_manager.h"
#include "frontend/startup/startup_screen.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

void LoadingProgress::OnEnable() {
  progress_ = kSplashShareOfLoading;
  if (fill) fill->SetFillAmount(progress_);
}

// No Update follows once this is disabled, so the full level is set here, but only if the stage is
// Started.
void LoadingProgress::OnDisable() {
  if (APIManager::Instance && APIManager::Instance->CurrentStage() == APIManager::Stage::Started) {
    progress_ = 1;
    if (fill) fill->SetFillAmount(1);
  }
}

void LoadingProgress::Update() {
  APIManager* api = APIManager::Instance.get();
  const APIManager::Stage stage = api ? api->CurrentStage() : APIManager::Stage::Waiting;
  const char* what = "Getting ready...";
  if (stage == APIManager::Stage::Downloading) {
    // The exponential makes the creep independent of the frame rate: over 1.5 seconds it covers
    // about 63 percent of the gap, so a bar at 0.3 reaches about 0.68, however many frames that
    // took.
    float step = 1.0f - std::exp(-Time::DeltaTime() / kCreepSeconds);
    progress_ += (kInFlightCeiling - progress_) * step;
    what = "Downloading the latest styles...";
  } else if (stage == APIManager::Stage::Started) {
    progress_ = 1;
    what = "Ready!";
  } else if (stage == APIManager::Stage::NoInternet) {
    what = "Waiting for a network...";
  }
  if (fill) fill->SetFillAmount(progress_);
  if (label) label->text = what;
}

REGISTER_TYPE(LoadingProgress) {
  type.Field("fill", &LoadingProgress::fill);
  type.Field("label", &LoadingProgress::label);
  type.Property("Progress", &LoadingProgress::Progress);
}
