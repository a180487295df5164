// The first-run tutorial: overlays on the home screen, the level map and the play panel (in two parts),
// each with a guide figure and steps the player taps through. A finished overlay closes with an animation
// and its stored key keeps it closed at later launches; when the last one is done the whole tutorial is
// done, from which on a level start asks for an interstitial.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/animator.h"

class Tutorial : public Component {
 public:
  // Seconds a closing overlay stays for its animation, and the pause between the play panel's two parts.
  static constexpr double kCloseSeconds = 0.6;
  static constexpr double kPlayPartGapSeconds = 0.8;

  Ref<GameObject> HomePanelTutor, LevelPanelTutor;
  Ref<GameObject> PlayPanelTutor1, PlayPanelTutor2;
  Ref<GameObject> HomeT1, HomeT2;
  Ref<Animator> DollHome;
  Ref<GameObject> LevelT1, LevelT2;
  Ref<Animator> DollLevel;
  Ref<GameObject> Coin, Diamond;
  Ref<GameObject> PlayT1, PlayT2;
  Ref<Animator> DollPlay, DollPlay1;
  Ref<GameObject> levelBtn;
  Ref<GameObject> HomePanel, SettingPanel, LevelPanel, PlayPanel, ReadyPanel, SubmitPanel;

  // Shows the overlays that are not done yet and hides the others.
  void Start() override;

  // Taps on the home overlay: step 1 to step 2, then closing.
  void HomeTutor();
  // Taps on the level-map overlay: step 1 to step 2, then closing.
  void LevelTutor();
  // Taps on the first part of the play-panel overlay: step 1 to step 2 (with levelBtn).
  void PlayTutor1();
  // levelBtn: closes the first part; the second follows after a pause.
  void levelBtnOpen();
  // Taps on the second part of the play-panel overlay: closes it and marks the tutorial done.
  void PlayTutoe2();
  // From the settings panel: every overlay back to its first step, the player back on the home screen.
  void RestartTutorial();

 private:
  Routine CloseHome();
  Routine CloseLevel();
  Routine ClosePlay();
  Routine level();
  Routine ClosePlay2();
};
