// Each overlay is the last child of its screen (drawn over it) and one full-screen control: a tap anywhere
// moves it on. A step is a speech bubble saying what to tap, an arrow and a ring on that control.
#include "scenes/tutorial_section.h"

#include <string>

#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/ui_menu_handler.h"
#include "frontend/tutorial/guide_art.h"
#include "frontend/tutorial/tutorial.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

GameObject* Screen(GameObject* screen, const char* name) {
  if (!screen)
    Log::Write(std::string("Tutorial: the scene has no ") + name + "; its part of the tutorial stays hidden");
  return screen;
}

// An overlay over `screen` whose taps call `operation` of the tutorial. Without its screen it waits in a
// hidden holder, so showing it shows nothing.
GameObject* Overlay(DressUpParts& parts, GameObject* screen, const std::string& name, Tutorial* tutorial,
                    const char* operation) {
  if (!screen) {
    screen = GameObject::Create("TutorialWithoutScreen", parts.screens);
    screen->SetActive(false);
  }
  GameObject* overlay = MakeScreen(name, screen, Color{0.16f, 0.06f, 0.13f, 0.55f});
  overlay->AddComponent<Button>()->BindOperation(tutorial, operation);
  MakeLabel("Hint", overlay, "Tap anywhere to go on", {0, -890}, {900, 60}, 36, MenuColors::Cream());
  return overlay;
}

// One step: what to tap, and the arrow and ring on it.
GameObject* Step(const std::string& name, GameObject* overlay, const std::string& text, glm::vec2 bubbleAt,
                 glm::vec2 bubbleSize, glm::vec2 arrowAt, glm::vec2 target, glm::vec2 targetSize) {
  GameObject* step = MakeNode(name, overlay, {0, 0}, {1080, 1920});
  step->GetComponent<RectTransform>()->Stretch();
  BuildHighlight("Ring", step, target, targetSize);
  BuildPointer("Arrow", step, arrowAt, target);
  BuildSpeechBubble("Bubble", step, bubbleAt, bubbleSize, text, true);
  return step;
}

// Where a control of `screen` lies, with a margin for the ring around it; `fallback` when it is missing.
struct Place {
  glm::vec2 at, size;
};
Place PlaceOf(GameObject* screen, const char* control, Place fallback) {
  GameObject* found = screen ? screen->FindChild(control) : nullptr;
  auto* rect = found ? found->GetComponent<RectTransform>() : nullptr;
  if (!rect) return fallback;
  return {rect->anchoredPosition, rect->sizeDelta + glm::vec2(60, 70)};
}

void BuildHome(DressUpParts& parts, Tutorial* t, GameObject* home) {
  GameObject* overlay = Overlay(parts, home, "HomePanelTutor", t, "HomeTutor");
  // Vivi stands beside the doll, clear of the controls she points at.
  t->DollHome = BuildGuideFigure("DollHome", overlay, {-390, 60}, 0.8f);
  const Place play = PlaceOf(home, "PlayButton", {{0, -560}, {660, 230}});
  t->HomeT1 =
      Step("HomeT1", overlay, "Hi, I'm Vivi! Tap Play to start dressing your doll.", {130, play.at.y + 520},
           {700, 250}, {0, play.at.y + play.size.y / 2 + 110}, play.at, play.size);
  const Place gear = PlaceOf(home, "SettingsButton", {{440, 690}, {200, 200}});
  t->HomeT2 = Step("HomeT2", overlay, "The gear opens the settings: sound, music and this tour again.",
                   {60, gear.at.y - 310}, {760, 250}, {gear.at.x - 140, gear.at.y - 130}, gear.at, gear.size);
  t->HomeT2->SetActive(false);
  t->HomePanelTutor = overlay;
}

void BuildLevel(DressUpParts& parts, Tutorial* t, GameObject* level) {
  GameObject* overlay = Overlay(parts, level, "LevelPanelTutor", t, "LevelTutor");
  t->DollLevel = BuildGuideFigure("DollLevel", overlay, {-390, -660}, 0.8f);
  GameObject* first = MakeNode("LevelT1", overlay, {0, 0}, {1080, 1920});
  first->GetComponent<RectTransform>()->Stretch();
  BuildSpeechBubble("Bubble", first, {120, 260}, {720, 250},
                    "Every level you finish pays coins and diamonds!", true);
  t->LevelT1 = first;
  // On the overlay itself (not the step) so the second step can hide them on its own.
  Image* coin = MakeBox("Coin", overlay, {-120, 520}, {150, 150}, Color::White(), 0);
  coin->sprite = GuideCoin(150);
  Image* diamond = MakeBox("Diamond", overlay, {120, 520}, {150, 150}, Color::White(), 0);
  diamond->sprite = GuideDiamond(150);
  t->Coin = coin->GetGameObject();
  t->Diamond = diamond->GetGameObject();
  // The ring on the upper part of the category page's picture, wherever the level map puts its carousel.
  const float cards = PlaceOf(level, "LevelCarousel", {{0, -60}, {1080, 1080}}).at.y;
  t->LevelT2 = Step("LevelT2", overlay, "Tap a level card to play its next look.", {120, cards - 140},
                    {700, 220}, {0, cards + 90}, {0, cards + 310}, {640, 420});
  t->LevelT2->SetActive(false);
  t->LevelPanelTutor = overlay;
}

void BuildPlay(DressUpParts& parts, Tutorial* t, GameObject* play) {
  GameObject* first = Overlay(parts, play, "PlayPanelTutor1", t, "PlayTutor1");
  t->DollPlay = BuildGuideFigure("DollPlay", first, {-340, 0}, 0.85f);
  t->PlayT1 = Step("PlayT1", first, "Pick a category, then tap an item to dress her.", {120, 480}, {700, 250},
                   {0, -420}, {0, -700}, {1000, 360});
  GameObject* second = MakeNode("PlayT2", first, {0, 0}, {1080, 1920});
  second->GetComponent<RectTransform>()->Stretch();
  BuildSpeechBubble("Bubble", second, {120, 480}, {700, 250}, "Here is the look to match. Tap it to see it!",
                    true);
  // The target look's place on the play panel (over its Looks control), as a control of the overlay.
  const Place looks = PlaceOf(play, "LooksButton", {{-430, 600}, {260, 180}});
  BuildPointer("Arrow", second, {looks.at.x + 260, looks.at.y}, {looks.at.x + 40, looks.at.y});
  second->SetActive(false);
  t->PlayT2 = second;
  Button* levelBtn = MakeButton("levelBtn", first, "Target look", looks.at, looks.size, MenuColors::Rose(),
                                Color::White(), 40);
  levelBtn->BindOperation(t, "levelBtnOpen");
  BuildHighlight("Ring", levelBtn->GetGameObject(), {0, 0}, looks.size + glm::vec2(40, 40));
  levelBtn->GetGameObject()->SetActive(false);
  t->levelBtn = levelBtn->GetGameObject();
  t->PlayPanelTutor1 = first;

  GameObject* part2 = Overlay(parts, play, "PlayPanelTutor2", t, "PlayTutoe2");
  t->DollPlay1 = BuildGuideFigure("DollPlay1", part2, {-390, -660}, 0.8f);
  BuildSpeechBubble("Bubble", part2, {120, 170}, {720, 280},
                    "Wear all four items of the look, then tap Done to win your stars!", true);
  part2->SetActive(false);
  t->PlayPanelTutor2 = part2;
}

// The settings panel's control: "Replay tutorial" under the other three.
void BuildRestart(Tutorial* t, GameObject* card, UIMenuHandler* menu) {
  if (!card) return;
  MakeButton("ReplayTutorialButton", card, "Replay tutorial", {0, -510}, {620, 100}, MenuColors::Lilac(),
             Color::White(), 48)
      ->BindOperation(t, "RestartTutorial");
  // The version label moves below it.
  if (Text* version = menu ? menu->Versiontxt.get() : nullptr)
    version->GetGameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, -588};
}

}  // namespace

void BuildTutorialSection(DressUpParts& parts, const GameLoopParts& loop) {
  if (!parts.screens) return;
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
  tutorial->HomePanel = Screen(parts.frontEnd.home, "HomeScreen");
  tutorial->SettingPanel = Screen(parts.frontEnd.settings, "SettingPanel");
  tutorial->LevelPanel = Screen(loop.levelPanel, "LevelPanel");
  tutorial->PlayPanel = Screen(parts.drawer.playPanel, "PlayPanel");
  tutorial->ReadyPanel = Screen(loop.readyPanel, "ReadyPanel");
  tutorial->SubmitPanel = Screen(loop.submitPanel, "SubmitPanel");
  BuildHome(parts, tutorial, tutorial->HomePanel);
  BuildLevel(parts, tutorial, tutorial->LevelPanel);
  BuildPlay(parts, tutorial, tutorial->PlayPanel);
  BuildRestart(tutorial, parts.frontEnd.settingsCard, parts.frontEnd.menu);
}
