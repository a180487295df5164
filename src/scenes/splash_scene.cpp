#include "scenes/splash_scene.h"

#include "frontend/audio/audio_manager.h"
#include "frontend/audio/audio_setup.h"
#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/scene_names.h"
#include "frontend/startup/start_app.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// The logo: a rose disc with a cream emblem and the initial, ringed by petals.
void BuildLogo(GameObject* parent, glm::vec2 centre) {
  GameObject* logo = MakeNode("Logo", parent, centre, {420, 420});
  const glm::vec2 petals[] = {{0, 170}, {150, 85}, {150, -85}, {0, -170}, {-150, -85}, {-150, 85}};
  for (int i = 0; i < 6; ++i)
    MakeBox("Petal" + std::to_string(i), logo, petals[i], {130, 130}, MenuColors::Petal(), 65);
  MakeBox("Disc", logo, {0, 0}, {300, 300}, MenuColors::Rose(), 150);
  MakeBox("Emblem", logo, {0, 0}, {210, 210}, MenuColors::Cream(), 105);
  MakeLabel("Initial", logo, "V", {0, 0}, {210, 210}, 150, MenuColors::Plum(), true);
}

// The audio object, hidden until the dress-up scene switches it on; one per run.
void BuildAudioObject() {
  if (AudioManager::Inst || Engine::Get().FindRoot(kAudioObjectName)) return;
  GameObject* audio = BuildAudioManagerObject(
      kAudioObjectName, GameClips::Load(AudioCatalogPath(Settings::Current().contentDir)));
  audio->SetActive(false);
  Engine::Get().DontDestroyOnLoad(audio);
}

void BuildSplashScene() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
  canvas->AddComponent<Canvas>();

  GameObject* background = MakeScreen("Background", canvas, MenuColors::Blush(), false);
  // Soft shapes behind the logo, drawn first.
  MakeBox("GlowTop", background, {-320, 700}, {520, 520}, MenuColors::Petal(), 260)->color.a = 0.45f;
  MakeBox("GlowBottom", background, {360, -720}, {640, 640}, MenuColors::Lilac(), 320)->color.a = 0.35f;

  BuildLogo(canvas, {0, 360});
  MakeLabel("Title", canvas, "Velvetine", {0, 40}, {1000, 170}, 130, MenuColors::Plum(), true);
  MakeLabel("Tagline", canvas, "Dress up. Stand out.", {0, -90}, {1000, 80}, 52, MenuColors::Plum());

  GameObject* app = GameObject::Create("StartApp");
  auto* startApp = app->AddComponent<StartApp>();
  Button* start =
      MakeButton("StartButton", canvas, "Tap to start", {0, -560}, {560, 150}, MenuColors::Rose());
  start->BindOperation(startApp, "NextScene");

  BuildAudioObject();
}

}  // namespace

SceneDef SplashSceneDef() {
  return {SceneName(SceneNames::SplashScene), BuildSplashScene};
}
