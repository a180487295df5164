// The tutorial's overlays, steps, closing routines, stored keys and restart, on a small scene of its own
// with the real guide figures.
#include <gtest/gtest.h>

#include <string>

#include "frontend/tutorial/guide_art.h"
#include "frontend/tutorial/tutorial.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "support/game_state_fixture.h"

namespace {

// Builds a bare copy of the screens and overlays the Tutorial refers to, then calls its step
// methods as taps would and watches three things: which objects are switched on, which state each
// guide figure plays, and which keys are stored. Launch has to come first in every test, as it
// creates `t` and runs the frame in which the tutorial decides from the stored keys what to show.
// Closing is not immediate, so tests run time on before they expect an overlay hidden or its key
// written. Relaunch followed by Launch plays a later start with the stored keys kept.
class TutorialTest : public GameStateTest {
 protected:
  // Calling it again builds a new scene and points `t` at the new Tutorial; pointers taken from
  // the earlier one must not be used after that.
  void Launch() {
    LoadScene([this] {
      GameObject* root = GameObject::Create("Screens");
      // A null parent means the common root. The flag sets the object's own switch, whatever its
      // parent's is.
      auto obj = [&](const char* name, GameObject* parent, bool shown) {
        GameObject* o = GameObject::Create(name, parent ? parent : root);
        o->SetActive(shown);
        return o;
      };
      t = GameObject::Create("Tutorial")->AddComponent<Tutorial>();
      // The screens start hidden and each overlay sits inside its screen, so an overlay can be
      // switched on without being visible yet.
      t->HomePanel = obj("HomeScreen", nullptr, false);
      t->SettingPanel = obj("SettingPanel", nullptr, false);
      t->LevelPanel = obj("LevelPanel", nullptr, false);
      t->PlayPanel = obj("PlayPanel", nullptr, false);
      t->ReadyPanel = obj("ReadyPanel", nullptr, false);
      t->SubmitPanel = obj("SubmitPanel", nullptr, false);
      t->HomePanelTutor = obj("HomePanelTutor", t->HomePanel, false);
      // First steps start on and second steps off; the step methods tell from this where the
      // player is.
      t->HomeT1 = obj("HomeT1", t->HomePanelTutor, true);
      t->HomeT2 = obj("HomeT2", t->HomePanelTutor, false);
      t->DollHome = BuildGuideFigure("DollHome", t->HomePanelTutor, {0, 0});
      t->LevelPanelTutor = obj("LevelPanelTutor", t->LevelPanel, false);
      t->LevelT1 = obj("LevelT1", t->LevelPanelTutor, true);
      t->LevelT2 = obj("LevelT2", t->LevelPanelTutor, false);
      t->Coin = obj("Coin", t->LevelPanelTutor, true);
      t->Diamond = obj("Diamond", t->LevelPanelTutor, true);
      t->DollLevel = BuildGuideFigure("DollLevel", t->LevelPanelTutor, {0, 0});
      t->PlayPanelTutor1 = obj("PlayPanelTutor1", t->PlayPanel, false);
      t->PlayT1 = obj("PlayT1", t->PlayPanelTutor1, true);
      t->PlayT2 = obj("PlayT2", t->PlayPanelTutor1, false);
      t->levelBtn = obj("levelBtn", t->PlayPanelTutor1, false);
      t->DollPlay = BuildGuideFigure("DollPlay", t->PlayPanelTutor1, {0, 0});
      t->PlayPanelTutor2 = obj("PlayPanelTutor2", t->PlayPanel, false);
    });
    Frame();  // Start
  }
  // Reads the object's own switch, not whether its parents are on, so overlays can be checked
  // while their screens are closed.
  bool Shown(const Ref<GameObject>& o) const { return o->IsActiveSelf(); }
  // The "<missing>" fallback sets a key that was never stored apart from one holding "false" or an
  // empty text.
  std::string Key(const char* name) { return Prefs().GetString(name, "<missing>"); }

  Tutorial* t = nullptr;
};

TEST_F(TutorialTest, ANewInstallationShowsEveryOverlayAndTheHomeOneStaysClosedOnceDone) {
  Launch();
  EXPECT_TRUE(Shown(t->HomePanelTutor));
  EXPECT_TRUE(Shown(t->LevelPanelTutor));
  EXPECT_TRUE(Shown(t->PlayPanelTutor1));
  EXPECT_FALSE(Shown(t->PlayPanelTutor2));

  t->HomeTutor();
  EXPECT_FALSE(Shown(t->HomeT1));
  EXPECT_TRUE(Shown(t->HomeT2));
  EXPECT_EQ(t->DollHome->CurrentState(), "Hometutor1");
  // The same method serves both taps: with the first step shown it moves to the second, with the
  // second shown it starts the closing.
  t->HomeTutor();
  EXPECT_EQ(t->DollHome->CurrentState(), "CloseHome");
  Run(0.5);
  EXPECT_TRUE(Shown(t->HomePanelTutor)) << "stays for its closing animation";
  EXPECT_EQ(Key("HomeTutorial"), "<missing>");
  // Brings the time to 0.65 s after the tap. The overlay was still on at 0.5 s and its key
  // missing, so the key is written at the end of the closing, not at the tap.
  Run(0.15);
  EXPECT_FALSE(Shown(t->HomePanelTutor));
  EXPECT_EQ(Key("HomeTutorial"), "true");

  Relaunch();
  Launch();
  EXPECT_FALSE(Shown(t->HomePanelTutor));
  // Each overlay has its own key; finishing the home one leaves the level one to be shown again.
  EXPECT_TRUE(Shown(t->LevelPanelTutor));
}

TEST_F(TutorialTest, OnlyTheOverlaysNotDoneShowAtStart) {
  Prefs().SetString("HomeTutorial", "true");
  Prefs().SetString("LevelTutorial", "true");
  Launch();
  EXPECT_FALSE(Shown(t->HomePanelTutor));
  EXPECT_FALSE(Shown(t->LevelPanelTutor));
  EXPECT_TRUE(Shown(t->PlayPanelTutor1));
  EXPECT_FALSE(Shown(t->PlayPanelTutor2)) << "left as the scene set it";
}

TEST_F(TutorialTest, TheLevelMapStepsHideTheRewardsAndClose) {
  Launch();
  t->LevelTutor();
  EXPECT_FALSE(Shown(t->LevelT1));
  EXPECT_FALSE(Shown(t->Coin));
  EXPECT_FALSE(Shown(t->Diamond));
  EXPECT_TRUE(Shown(t->LevelT2));
  EXPECT_EQ(t->DollLevel->CurrentState(), "LevelTutor2");
  t->LevelTutor();
  t->LevelTutor();  // a tap while it closes: the same overlay, the same key
  EXPECT_EQ(t->DollLevel->CurrentState(), "CloseLevel");
  // Long enough for the routines of both closing taps, which were made in the same instant.
  Run(0.65);
  EXPECT_FALSE(Shown(t->LevelPanelTutor));
  EXPECT_EQ(Key("LevelTutorial"), "true");
  t->LevelTutor();  // neither step shown: nothing
  EXPECT_FALSE(Shown(t->LevelPanelTutor));
}

TEST_F(TutorialTest, ThePlayOverlayRunsItsTwoPartsAndFinishesTheTutorial) {
  Launch();
  t->PlayTutor1();
  EXPECT_FALSE(Shown(t->PlayT1));
  EXPECT_TRUE(Shown(t->PlayT2));
  EXPECT_TRUE(Shown(t->levelBtn));
  EXPECT_EQ(t->DollPlay->CurrentState(), "PlayTutor2");
  t->PlayTutor1();  // the first step is gone: nothing more
  EXPECT_TRUE(Shown(t->PlayT2));

  t->levelBtnOpen();
  EXPECT_EQ(t->DollPlay->CurrentState(), "ClosePlay");
  Run(0.65);
  EXPECT_FALSE(Shown(t->PlayPanelTutor1));
  EXPECT_FALSE(Shown(t->PlayPanelTutor2)) << "a pause with no overlay";
  // The second part opens between 0.65 s and 1.45 s after levelBtnOpen, so the gap is a wait of
  // its own after the first closing.
  Run(0.8);
  EXPECT_TRUE(Shown(t->PlayPanelTutor2));

  t->PlayTutoe2();
  Run(0.65);
  EXPECT_FALSE(Shown(t->PlayPanelTutor2));
  // Ending the second part stores two keys: the one for the play overlay and the one for the whole
  // tutorial.
  EXPECT_EQ(Key("PlayTutorial"), "true");
  EXPECT_EQ(Key("MainTutorail"), "true");

  // Done for good: no overlay at the next launch even with the other keys cleared.
  Prefs().SetString("HomeTutorial", "false");
  Prefs().SetString("LevelTutorial", "");
  Relaunch();
  Launch();
  // Neither "false" nor an empty text marks an overlay as done, so the home and level overlays
  // stay closed here only because the key for the whole tutorial is still "true".
  EXPECT_FALSE(Shown(t->HomePanelTutor));
  EXPECT_FALSE(Shown(t->LevelPanelTutor));
  EXPECT_FALSE(Shown(t->PlayPanelTutor1));
  EXPECT_FALSE(Shown(t->PlayPanelTutor2));
}

TEST_F(TutorialTest, RestartLooksLikeAFirstRun) {
  // With all four keys set the start opens no overlay, so those seen at the end were opened by
  // RestartTutorial.
  for (const char* key : {"MainTutorail", "HomeTutorial", "LevelTutorial", "PlayTutorial"})
    Prefs().SetString(key, "true");
  Launch();
  // An earlier pass left second steps shown and the player deep in the game.
  t->HomeT1->SetActive(false);
  t->HomeT2->SetActive(true);
  t->LevelT1->SetActive(false);
  t->LevelT2->SetActive(true);
  t->PlayT1->SetActive(false);
  t->PlayT2->SetActive(true);
  t->levelBtn->SetActive(true);
  // The list holds addresses of the fields, so the loop works on the tutorial's own references
  // without copying them.
  for (auto* screen : {&t->SettingPanel, &t->LevelPanel, &t->PlayPanel, &t->ReadyPanel, &t->SubmitPanel})
    (*screen)->SetActive(true);
  // Plays the goodbye to its end, which leaves the figure shrunk, the pose the restart has to
  // undo.
  t->DollHome->Play("CloseHome");
  Run(1);

  t->RestartTutorial();
  // Restart writes "false" rather than removing the keys; a removed key would read "<missing>"
  // here.
  for (const char* key : {"MainTutorail", "HomeTutorial", "LevelTutorial", "PlayTutorial"})
    EXPECT_EQ(Key(key), "false") << key;
  // The home screen was off since Launch, so the restart itself must have opened it.
  EXPECT_TRUE(Shown(t->HomePanel));
  for (auto* screen : {&t->SettingPanel, &t->LevelPanel, &t->PlayPanel, &t->ReadyPanel, &t->SubmitPanel})
    EXPECT_FALSE(Shown(*screen)) << (*screen)->name;
  EXPECT_TRUE(Shown(t->HomePanelTutor));
  EXPECT_TRUE(Shown(t->LevelPanelTutor));
  EXPECT_TRUE(Shown(t->PlayPanelTutor1));
  for (auto* first : {&t->HomeT1, &t->LevelT1, &t->Coin, &t->Diamond, &t->PlayT1}) EXPECT_TRUE(Shown(*first));
  for (auto* second : {&t->HomeT2, &t->LevelT2, &t->PlayT2, &t->levelBtn}) EXPECT_FALSE(Shown(*second));
  // The guide stands again rather than staying shrunk from her last goodbye.
  Frame();
  EXPECT_EQ(t->DollHome->CurrentState(), "Idle");
  // The scale is checked as well as the state name, because Idle alone would not show that the
  // shrunken pose was replaced.
  EXPECT_GT(t->DollHome->GetTransform()->localScale.x, 0.9f);
}

}  // namespace
