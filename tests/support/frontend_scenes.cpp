/*
 * Assembles the dress-up scene by passing one DressUpParts through the doll, drawer and front-end
 * builders, each result being stored in it before the next builder runs. The scene definitions
 * hand the engine this build function.
 */
#include "support/frontend_scenes.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scenes/doll_section.h"
#include "scenes/drawer_section.h"
#include "scenes/frontend_section.h"
#include "scenes/splash_scene.h"

namespace {

void BuildDressUp() {
  DressUpParts parts;
  parts.world = GameObject::Create("World");
  parts.canvas = GameObject::Create("Canvas");
  parts.canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
  parts.canvas->AddComponent<Canvas>();
  parts.screens = GameObject::Create("Screens", parts.canvas);
  parts.screens->AddComponent<RectTransform>()->Stretch();
  parts.dollParts = BuildDollSection(parts);
  parts.drawer = BuildDrawerSection(parts);
  parts.frontEnd = BuildFrontEndSection(parts);
  // Without the game loop there is no level map: going on from the doll choice dresses her straight away.
  Ref<GameObject> choice = parts.frontEnd.dollChoice, play = parts.drawer.playPanel;
  // The listener captures the two references by value because `parts` is a local that is gone when
  // the button is pressed; it tests them at the press.
  if (parts.frontEnd.goOn)
    parts.frontEnd.goOn->AddListener(
        [choice, play] {
          if (choice) choice->SetActive(false);
          if (play) play->SetActive(true);
        },
        "DollSelectPanel.GoOn");
}

}  // namespace

SceneDef FrontendDressUpScene() {
  return {"DressUpScene", BuildDressUp};
}

std::vector<SceneDef> FrontendScenes() {
  return {SplashSceneDef(), FrontendDressUpScene()};
}
