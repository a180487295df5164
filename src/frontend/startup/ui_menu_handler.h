// The home screen's menu: the settings panel with its sound and music switches and the version label, the
// doll choice, and the three outside links (more games, rating, privacy policy); a link that nothing
// opened shows the LinkNotice.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

class GameObject;

class UIMenuHandler : public Component {
 public:
  // Seconds the settings panel stays after its close control, for its closing to be seen.
  static constexpr double kCloseSeconds = 0.4;

  Ref<Image> SoundIcon, MusicIcon;
  SpritePtr Sound_Off, Sound_On, Music_Off, Music_On;
  Ref<GameObject> SettingPanel;
  Ref<Text> Versiontxt;

  // Records the chosen doll in PlayerData.Selected_Doll.
  void Doll_Selection(int32_t index);
  // Opens the more-games page stored under "KPlayhp".
  void MoreGameButton();
  // Opens the game's page in the application store.
  void RateUsButtonClick();
  // Opens the address stored under "PrivacyPolicy".
  void PrivacyPolicy();
  // Flips the sound setting and its icon.
  void Soundbtn();
  // Plays the control's click, then flips the music setting and its icon: off pauses every sound entry (the
  // click included), on starts a background track. The scene gives this control no click of its own.
  void MusicBtn();
  static constexpr const char* kMusicBtnCall = "UIMenuHandler.MusicBtn";
  // Shows the on or off picture of each switch from the stored settings.
  void CheckAudioStatus();
  // Hides SettingPanel after kCloseSeconds, while its PanelPopOut (when it has one) plays.
  void CloseS();

  void Start() override;

 private:
  Routine CloseRoutine();
};
