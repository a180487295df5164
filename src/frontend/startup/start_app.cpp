#include "frontend/startup/start_app.h"

#include "frontend/startup/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"

void StartApp::Start() {
  Invoke(&StartApp::NextScene, kAutoAdvanceSeconds);
}

void StartApp::NextScene() {
  CancelInvoke(&StartApp::NextScene);
  Log::Write("click");
  Engine::Get().LoadScene(static_cast<int>(SceneNames::DressUpScene));
}

REGISTER_TYPE(StartApp) {
  type.Op("NextScene", &StartApp::NextScene);
}
