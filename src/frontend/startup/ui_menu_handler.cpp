/*
 * Carries out the home menu's controls: it stores the doll choice, opens links, flips the sound
 * and music settings and closes the settings panel. The settings live in AudioManager, and the
 * icons are only a picture of them, set at Start and after each flip. Closing takes two steps, as
 * the panel's leaving animation and a timed coroutine run side by side for the same number of
 * seconds.
 */
#include "frontend/startup/ui_menu_handler.h"

#include "frontend/audio/audio_manager.h"
#include "frontend/startup/link_notice.h"
#include "frontend/startup/panel_pop_out.h"
#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/prefs/player_prefs.h"
#include "platform/settings/settings.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

namespace {

// An icon the scene left unset is skipped, so the switches still change their setting without one.
void ShowPicture(const Ref<Image>& icon, const SpritePtr& sprite) {
  if (icon) icon->sprite = sprite;
}

}  // namespace

void UIMenuHandler::Start() {
  // Brings the pictures in line with the stored settings before the first tap.
  CheckAudioStatus();
  if (Versiontxt) Versiontxt->text = "Ver - " + Device::Current().AppVersion();
}

void UIMenuHandler::Doll_Selection(int32_t index) {
  PlayerData::Selected_Doll = index;
}

void UIMenuHandler::MoreGameButton() {
  OpenLink(Keys::MoreGames().Get());
}

void UIMenuHandler::RateUsButtonClick() {
  // The path begins with a slash, so storeUrl is expected without one at its end.
  OpenLink(Settings::Current().storeUrl + "/store/apps/details?id=" + Device::Current().PackageId());
}

void UIMenuHandler::PrivacyPolicy() {
  OpenLink(Keys::PrivacyPolicy().Get());
}

void UIMenuHandler::CheckAudioStatus() {
  // Only the value 1 counts as on; Soundbtn and MusicBtn test the same way, so picture and switch
  // agree.
  ShowPicture(SoundIcon, AudioManager::Sound() == 1 ? Sound_On : Sound_Off);
  ShowPicture(MusicIcon, AudioManager::Music() == 1 ? Music_On : Music_Off);
}

void UIMenuHandler::Soundbtn() {
  if (AudioManager::Sound() == 1) {
    AudioManager::SetSound(0);
    ShowPicture(SoundIcon, Sound_Off);
  } else {
    AudioManager::SetSound(1);
    ShowPicture(SoundIcon, Sound_On);
  }
}

void UIMenuHandler::MusicBtn() {
  // The switch's own click comes first: switching the music off pauses every entry, and a click started
  // after that would play on while everything else is silent.
  if (AudioManager::Inst) AudioManager::Inst->S_Play("click");
  if (AudioManager::Music() == 1) {
    AudioManager::SetMusic(0);
    ShowPicture(MusicIcon, Music_Off);
    if (AudioManager::Inst) AudioManager::Inst->StopAll();
  } else {
    AudioManager::SetMusic(1);
    ShowPicture(MusicIcon, Music_On);
    // Switching back on asks for the background track anew, since StopAll silenced what was
    // playing.
    if (AudioManager::Inst) AudioManager::Inst->M_Play("background", 1.0f);
  }
}

void UIMenuHandler::CloseS() {
  // The panel leaves visibly during the wait.
  if (SettingPanel && SettingPanel->IsActiveInHierarchy())
    if (auto* out = SettingPanel->GetComponent<PanelPopOut>()) out->Play(static_cast<float>(kCloseSeconds));
  // Started even when there is no PanelPopOut to play, so the panel is hidden either way.
  StartCoroutine(CloseRoutine());
}

Routine UIMenuHandler::CloseRoutine() {
  co_await Wait(kCloseSeconds);
  // Hiding comes last because the faded look lasts only while the panel stays enabled; PanelPopOut
  // restores it on the next showing. The reference is tested after the wait, as it may have
  // changed meanwhile.
  if (SettingPanel) SettingPanel->SetActive(false);
}

// The strings are the names under which fields and calls are registered; renaming "MusicBtn" means
// changing kMusicBtnCall too.
REGISTER_TYPE(UIMenuHandler) {
  type.Field("SoundIcon", &UIMenuHandler::SoundIcon);
  type.Field("MusicIcon", &UIMenuHandler::MusicIcon);
  type.Field("Sound_Off", &UIMenuHandler::Sound_Off);
  type.Field("Sound_On", &UIMenuHandler::Sound_On);
  type.Field("Music_Off", &UIMenuHandler::Music_Off);
  type.Field("Music_On", &UIMenuHandler::Music_On);
  type.Field("SettingPanel", &UIMenuHandler::SettingPanel);
  type.Field("Versiontxt", &UIMenuHandler::Versiontxt);
  type.Op("Doll_Selection", &UIMenuHandler::Doll_Selection);
  type.Op("MoreGameButton", &UIMenuHandler::MoreGameButton);
  type.Op("RateUsButtonClick", &UIMenuHandler::RateUsButtonClick);
  type.Op("PrivacyPolicy", &UIMenuHandler::PrivacyPolicy);
  type.Op("Soundbtn", &UIMenuHandler::Soundbtn);
  type.Op("MusicBtn", &UIMenuHandler::MusicBtn);
  type.Op("CheckAudioStatus", &UIMenuHandler::CheckAudioStatus);
  type.Op("CloseS", &UIMenuHandler::CloseS);
}
