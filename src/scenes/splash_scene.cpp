#include "scenes/splash_scene.h"

#include "frontend/audio/audio_manager.h"
#include "frontend/audio/audio_setup.h"
#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/scene_names.h"
#include "frontend/startup/splash_progress.h"
#include "frontend/startup/start_app.h"
#include "frontend/startup/startup_screen.h"
#include "platform/engine/game_object.h"
#include "platform/render/animator.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// The audio object, hidden until the dress-up scene switches it on; one per run.
void BuildAudioObject() {
  if (AudioManager::Inst || Engine::Get().FindRoot(kAudioObjectName)) return;
  GameObject* audio = BuildAudioManagerObject(
      kAudioObjectName, GameClips::Load(AudioCatalogPath(Settings::Current().contentDir)));
  audio->SetActive(false);
  Engine::Get().DontDestroyOnLoad(audio);
}

// The splash looks as the dress-up scene's splash panel under its loading overlay will: the same title
// art, control and card in the same places, so the step from one scene to the other does not show.
void BuildSplashScene() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
  canvas->AddComponent<Canvas>();

  GameObject* background = MakeScreen("Background", canvas, MenuColors::Blush(), false);
  AddTitleArt(background, kSplashTitleY);
  MakeLabel("Tagline", background, "Dress up. Stand out.", {0, kSplashTitleY - 130}, {1000, 80}, 52,
            MenuColors::Plum());

  GameObject* app = GameObject::Create("StartApp");
  auto* startApp = app->AddComponent<StartApp>();
  Button* start = MakeButton("StartButton", canvas, "Tap to start", {0, -220}, {560, 160}, MenuColors::Rose(),
                             Color::White(), 64);
  start->BindOperation(startApp, "NextScene");

  // The overlay lets taps through to the start control.
  GameObject* overlay = MakeScreen("LoadingPanel", canvas, Color{1, 1, 1, 0.35f}, false);
  LoadingCard card = BuildLoadingCard(overlay, "Preparing the wardrobe...");
  if (auto* animator = card.loader->GetComponent<Animator>()) animator->Play("loader");
  auto* progress = overlay->AddComponent<SplashProgress>();
  progress->fill = card.fill;
  progress->label = card.label;

  BuildAudioObject();
}

}  // namespace

SceneDef SplashSceneDef() {
  return {SceneName(SceneNames::SplashScene), BuildSplashScene};
}
