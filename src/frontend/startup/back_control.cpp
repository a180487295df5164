#include "frontend/startup/back_control.h"

#include "platform/engine/application.h"
#include "platform/engine/registry.h"
#include "platform/input/input.h"

void BackControl::Add(GameObject* screen, std::function<void()> back) {
  if (screen && back) steps_.push_back({screen, std::move(back)});
}

void BackControl::GoBack() {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    GameObject* screen = it->screen.get();
    if (!screen || !screen->IsActiveInHierarchy()) continue;
    // The step may hide or show screens: run a copy.
    std::function<void()> back = it->back;
    back();
    return;
  }
}

void BackControl::Update() {
  if (Input::BackPressed()) GoBack();
}

REGISTER_TYPE(BackControl) {
  type.Instance("Instance", &BackControl::Instance);
  type.Property("Steps", &BackControl::Steps);
  type.Op("GoBack", &BackControl::GoBack);
}

// Registered here, with the game: the quit request the home screen's question makes.
REGISTER_TYPE(Application) {
  type.Static("quitRequested", &Application::quitRequested);
  type.StaticOp("Quit", &Application::Quit);
  type.Reset(&Application::ResetToLaunchValues);
}
