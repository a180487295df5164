/*
 * Walks the player through the overlays with no step counter: the state is which step objects are
 * active, and each tap handler acts on those flags. Closing takes two stages. The handler starts
 * the figure's closing animation and a coroutine, and the coroutine hides the overlay after the
 * wait. The home and level overlays then store their own key, while the play overlay passes
 * through ClosePlay, level and ClosePlay2 and stores its key only at the very end.
 */
#include "frontend/tutorial/tutorial.h"

#include "platform/engine/registry.h"
#include "state/stored_keys.h"

REGISTER_TYPE(Tutorial) {
  type.Field("HomePanelTutor", &Tutorial::HomePanelTutor);
  type.Field("LevelPanelTutor", &Tutorial::LevelPanelTutor);
  type.Field("PlayPanelTutor1", &Tutorial::PlayPanelTutor1);
  type.Field("PlayPanelTutor2", &Tutorial::PlayPanelTutor2);
  type.Field("HomeT1", &Tutorial::HomeT1);
  type.Field("HomeT2", &Tutorial::HomeT2);
  type.Field("DollHome", &Tutorial::DollHome);
  type.Field("LevelT1", &Tutorial::LevelT1);
  type.Field("LevelT2", &Tutorial::LevelT2);
  type.Field("DollLevel", &Tutorial::DollLevel);
  type.Field("Coin", &Tutorial::Coin);
  type.Field("Diamond", &Tutorial::Diamond);
  type.Field("PlayT1", &Tutorial::PlayT1);
  type.Field("PlayT2", &Tutorial::PlayT2);
  type.Field("DollPlay", &Tutorial::DollPlay);
  type.Field("DollPlay1", &Tutorial::DollPlay1);
  type.Field("levelBtn", &Tutorial::levelBtn);
  type.Field("HomePanel", &Tutorial::HomePanel);
  type.Field("SettingPanel", &Tutorial::SettingPanel);
  type.Field("LevelPanel", &Tutorial::LevelPanel);
  type.Field("PlayPanel", &Tutorial::PlayPanel);
  type.Field("ReadyPanel", &Tutorial::ReadyPanel);
  type.Field("SubmitPanel", &Tutorial::SubmitPanel);
  type.Op("HomeTutor", &Tutorial::HomeTutor);
  type.Op("LevelTutor", &Tutorial::LevelTutor);
  type.Op("PlayTutor1", &Tutorial::PlayTutor1);
  type.Op("levelBtnOpen", &Tutorial::levelBtnOpen);
  type.Op("PlayTutoe2", &Tutorial::PlayTutoe2);
  type.Op("RestartTutorial", &Tutorial::RestartTutorial);
}

namespace {
void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
// An unset reference counts as not shown, so a handler falls through to its next check or does
// nothing.
bool Shown(const Ref<GameObject>& obj) {
  return obj && obj->IsActiveSelf();
}
void Play(const Ref<Animator>& figure, const char* state) {
  if (figure) figure->Play(state);
}
}  // namespace

void Tutorial::Start() {
  // The main key outranks the three others: once it is true, they are not even read.
  if (Keys::MainTutorial().IsTrue()) {
    Show(HomePanelTutor, false);
    Show(LevelPanelTutor, false);
    Show(PlayPanelTutor1, false);
    Show(PlayPanelTutor2, false);
    return;
  }
  Show(HomePanelTutor, !Keys::HomeTutorial().IsTrue());
  Show(LevelPanelTutor, !Keys::LevelTutorial().IsTrue());
  // Only the first part opens here, even if the player had already closed it at an earlier launch,
  // because the play key is written after the second part.
  if (!Keys::PlayTutorial().IsTrue()) {
    Show(PlayPanelTutor1, true);
  } else {
    Show(PlayPanelTutor1, false);
    Show(PlayPanelTutor2, false);
  }
}

void Tutorial::HomeTutor() {
  if (Shown(HomeT1)) {
    Show(HomeT1, false);
    Show(HomeT2, true);
    Play(DollHome, "Hometutor1");
  } else if (Shown(HomeT2)) {
    Play(DollHome, "CloseHome");
    StartCoroutine(CloseHome());
  }
}

// The key is written after the wait, so quitting during the animation brings the overlay back at
// the next Start.
Routine Tutorial::CloseHome() {
  co_await Wait(kCloseSeconds);
  Show(HomePanelTutor, false);
  Keys::HomeTutorial().Set("true");
}

void Tutorial::LevelTutor() {
  if (Shown(LevelT1)) {
    Show(LevelT1, false);
    // Coin and Diamond belong to step 1 and leave with LevelT1.
    Show(Coin, false);
    Show(Diamond, false);
    Show(LevelT2, true);
    Play(DollLevel, "LevelTutor2");
  } else if (Shown(LevelT2)) {
    Play(DollLevel, "CloseLevel");
    StartCoroutine(CloseLevel());
  }
}

Routine Tutorial::CloseLevel() {
  co_await Wait(kCloseSeconds);
  Show(LevelPanelTutor, false);
  Keys::LevelTutorial().Set("true");
}

void Tutorial::PlayTutor1() {
  // Step 2 has no branch here: further taps do nothing, and the way on is levelBtnOpen.
  if (!Shown(PlayT1)) return;
  Show(PlayT1, false);
  Show(PlayT2, true);
  Show(levelBtn, true);
  Play(DollPlay, "PlayTutor2");
}

void Tutorial::levelBtnOpen() {
  Play(DollPlay, "ClosePlay");
  StartCoroutine(ClosePlay());
}

// Stores no key, as the second part is still to come; it appears 0.6 + 0.8 = 1.4 seconds after the
// tap on levelBtn.
Routine Tutorial::ClosePlay() {
  co_await Wait(kCloseSeconds);
  Show(PlayPanelTutor1, false);
  StartCoroutine(level());
}

Routine Tutorial::level() {
  co_await Wait(kPlayPartGapSeconds);
  Show(PlayPanelTutor2, true);
}

void Tutorial::PlayTutoe2() {
  StartCoroutine(ClosePlay2());
}

Routine Tutorial::ClosePlay2() {
  co_await Wait(kCloseSeconds);
  Show(PlayPanelTutor2, false);
  Keys::PlayTutorial().Set("true");
  // Set whatever the home and level keys hold, so later launches hide those overlays too.
  Keys::MainTutorial().Set("true");
}

void Tutorial::RestartTutorial() {
  for (const TextKey& key :
       {Keys::MainTutorial(), Keys::HomeTutorial(), Keys::LevelTutorial(), Keys::PlayTutorial()})
    key.Set("false");
  // The cleared keys are read only in Start, so the objects are switched by hand to make the
  // restart show at once.
  Show(HomePanel, true);
  Show(HomeT1, true);
  Show(SettingPanel, false);
  Show(LevelPanel, false);
  Show(LevelT1, true);
  Show(Coin, true);
  Show(Diamond, true);
  Show(PlayPanel, false);
  Show(PlayT1, true);
  Show(ReadyPanel, false);
  Show(SubmitPanel, false);
  // A restart looks like a first run: no second step left over from the earlier pass.
  Show(HomeT2, false);
  Show(LevelT2, false);
  Show(PlayT2, false);
  Show(levelBtn, false);
  Show(PlayPanelTutor2, false);
  Show(HomePanelTutor, true);
  Show(LevelPanelTutor, true);
  Show(PlayPanelTutor1, true);
}
