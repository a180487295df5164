/*
 * Counts the splash's frames and loads the next scene once enough were shown and the icons are
 * ready, or earlier when NextScene is called directly.
 */
#include "frontend/startup/start_app.h"

#include "frontend/startup/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "wardrobe/icons/item_icon_bake_job.h"

void StartApp::Update() {
  if (!leaving_ && framesShown_ >= kMinFramesShown && ItemIconBakeJob::CurrentProgress() >= 1) NextScene();
  ++framesShown_;
}

void StartApp::NextScene() {
  // A tap and the automatic start can both arrive; only the first loads.
  if (leaving_) return;
  leaving_ = true;
  Log::Write("click");
  Engine::Get().LoadScene(static_cast<int>(SceneNames::DressUpScene));
}

REGISTER_TYPE(StartApp) {
  type.Op("NextScene", &StartApp::NextScene);
}
