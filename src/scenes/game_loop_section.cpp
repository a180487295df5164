#include "scenes/game_loop_section.h"

#include <utility>

#include "frontend/audio/audio_manager.h"
#include "frontend/startup/back_control.h"
#include "levels/level_manager.h"
#include "levels/play_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/banner_clearance.h"
#include "scenes/game_loop_widgets.h"
#include "wardrobe/doll_selection.h"

Image* MakePicture(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                   SpritePtr sprite) {
  Image* image = MakeBox(name, parent, position, size, Color::White(), 0);
  image->sprite = std::move(sprite);
  return image;
}

void OnTap(Button* button, std::function<void()> call, const std::string& label) {
  if (button) button->AddListener(std::move(call), label);
}

std::function<void()> ShowLater(GameObject* obj, bool shown) {
  Ref<GameObject> ref = obj;
  return [ref, shown] {
    if (ref) ref->SetActive(shown);
  };
}

void AddLoopClickSounds(GameObject* root) {
  if (!root) return;
  if (auto* button = root->GetComponent<Button>())
    button->AddListener(
        [] {
          if (AudioManager::Inst) AudioManager::Inst->S_Play("click");
        },
        "AudioManager.S_Play");
  for (int i = 0; i < root->ChildCount(); ++i) AddLoopClickSounds(root->Child(i));
}

namespace {

// The doll choice's go-on control leads to the level map (home, play, doll choice, level map).
void LeadDollChoiceToLevelMap(GameLoopParts& loop) {
  GameObject* choice = DollSelection::Instance ? DollSelection::Instance->DollSelectPenal.get() : nullptr;
  if (!choice)
    for (Component* c : Engine::Get().FindComponents(typeid(DollSelection)))
      choice = static_cast<DollSelection*>(c)->DollSelectPenal.get();
  GameObject* goOn = choice ? choice->FindChild("GoOnButton") : nullptr;
  auto* button = goOn ? goOn->GetComponent<Button>() : nullptr;
  if (!button) {
    Log::Write("Game loop: the doll choice has no go-on control; the level map opens from nowhere");
    return;
  }
  Ref<GameObject> choiceRef = choice, map = loop.levelPanel, play = loop.playPanel;
  bool replaced = false;
  for (Button::BoundCall& call : button->onClick)
    if (call.label == "DollSelectPanel.GoOn") {
      call.label = "DollSelectPanel.GoOnToLevelMap";
      call.call = [choiceRef, map, play] {
        if (choiceRef) choiceRef->SetActive(false);
        if (play) play->SetActive(false);
        if (map) map->SetActive(true);
      };
      replaced = true;
    }
  if (!replaced)
    OnTap(
        button,
        [choiceRef, map] {
          if (choiceRef) choiceRef->SetActive(false);
          if (map) map->SetActive(true);
        },
        "DollSelectPanel.GoOnToLevelMap");
}

// The back key on the game loop's screens does what their own controls do: the level map goes home, the
// play panel asks through its exit popup, and the popup closes (added after the play panel: it lies on it).
void AddLoopBackSteps(DressUpParts& parts, GameLoopParts& loop) {
  std::vector<Component*> found = Engine::Get().FindComponents(typeid(BackControl));
  if (found.empty()) return;
  auto* back = static_cast<BackControl*>(found.front());
  Ref<GameObject> map = loop.levelPanel, home = parts.screens->FindChild("HomeScreen");
  back->Add(loop.levelPanel, [map, home] {
    if (map) map->SetActive(false);
    if (home) home->SetActive(true);
  });
  Ref<PlayPanel> play = loop.play;
  back->Add(loop.playPanel, [play] {
    if (play) play->OpenExitPop();
  });
  back->Add(loop.exitPop, [play] {
    if (play) play->ClosePop();
  });
}

}  // namespace

GameLoopParts BuildGameLoopSection(DressUpParts& parts) {
  GameLoopParts loop;
  if (!parts.screens) {
    Log::Write("Dress-up scene: the game loop needs the screens root");
    return loop;
  }
  loop.playPanel = parts.screens->FindChild("PlayPanel");
  if (!loop.playPanel) Log::Write("Dress-up scene: the game loop finds no play panel");
  // In drawing order: the level map, the cards over the play panel, the ready and result panels, then the
  // game services' screens over everything.
  BuildLevelMap(parts, loop);
  BuildCardPanel(parts, loop);
  if (loop.playPanel) BuildPlayControls(parts, loop);
  BuildJudgeScreens(parts, loop);
  BuildGameServicesScreens(parts, loop);
  LeadDollChoiceToLevelMap(loop);
  AddLoopBackSteps(parts, loop);
  // The front end's home screen and doll choice (counters, titles and controls at the top too), the loop's
  // screens and the game services' screens keep clear of a banner.
  AddBannerClearance(parts.screens, {parts.frontEnd.home, parts.frontEnd.dollChoice, loop.levelPanel,
                                     loop.playPanel, loop.pairPanel, loop.readyPanel, loop.submitPanel,
                                     loop.achievementsScreen, loop.leaderboardScreen});
  return loop;
}
