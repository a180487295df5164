// The home menu: the sound and music switches against the stored settings and the audio manager, the
// version label, the outside links, the doll choice and the settings panel's closing.
#include <gtest/gtest.h>

#include "frontend/audio/audio_manager.h"
#include "frontend/audio/audio_setup.h"
#include "frontend/startup/ui_menu_handler.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/settings/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/launch_state.h"
#include "state/player_data.h"
#include "support/frontend_fixture.h"

namespace {

// Puts a UIMenuHandler beside a real audio manager object in a small scene built by hand, calls
// its button methods directly and reads back the effects: stored preferences, icon sprites, audio
// sources and the addresses the test device opened. Load builds the scene and runs the first
// frame, in which the menu takes up the stored switches, so a test that needs an earlier setting
// stores it before Load. The links are read at the tap instead, and their test stores them
// afterwards.
class UIMenuHandlerTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ResetGameStateToLaunch();
    // Both values come back in results: the version in the label "Ver - 2.5.1", the package id at
    // the end of the store address.
    device_.SetAppVersion("2.5.1");
    device_.SetPackageId("org.example.dolls");
  }

  // A scene with the audio object and a menu whose icons and pictures are set; runs the first frame.
  void Load() {
    // The fields are filled inside the scene builder, before the first frame, because the menu
    // draws its icons and version text in that frame.
    LoadScene([this] {
      BuildAudioManagerObject("AudioManager",
                              GameClips::Load(AudioCatalogPath(Settings::Current().contentDir)));
      GameObject* obj = GameObject::Create("Menu");
      menu_ = obj->AddComponent<UIMenuHandler>();
      menu_->Sound_On = MakeSprite("Sound_On", 8, 8);
      menu_->Sound_Off = MakeSprite("Sound_Off", 8, 8);
      menu_->Music_On = MakeSprite("Music_On", 8, 8);
      menu_->Music_Off = MakeSprite("Music_Off", 8, 8);
      menu_->SoundIcon = GameObject::Create("SoundIcon", obj)->AddComponent<Image>();
      menu_->MusicIcon = GameObject::Create("MusicIcon", obj)->AddComponent<Image>();
      menu_->Versiontxt = GameObject::Create("Versiontxt", obj)->AddComponent<Text>();
      GameObject* panel = GameObject::Create("SettingPanel", obj);
      menu_->SettingPanel = panel;
    });
    Frame();
  }

  // Needs Load first, since it searches the live audio manager. An unknown name throws, which
  // gtest reports as a failure of the test, so callers need no null check.
  AudioSource& Source(const std::string& name) {
    for (SounsManager& e : AudioManager::Inst->sounsManagers)
      if (e.name == name) return *e.AudioSource;
    throw std::runtime_error("no entry " + name);
  }

  UIMenuHandler* menu_ = nullptr;
};

TEST_F(UIMenuHandlerTest, FirstRunShowsBothSwitchesOnAndTheVersion) {
  Load();
  // Sprites are compared by identity; all four are 8 by 8, so size could not tell them apart.
  EXPECT_EQ(menu_->SoundIcon->sprite, menu_->Sound_On);
  EXPECT_EQ(menu_->MusicIcon->sprite, menu_->Music_On);
  EXPECT_EQ(menu_->Versiontxt->text, "Ver - 2.5.1");
  EXPECT_FALSE(PlayerPrefs::HasKey("Sound")) << "reading the settings stores nothing";
}

TEST_F(UIMenuHandlerTest, MusicSwitchOffStoresZeroAndPausesEveryEntryIncludingEffects) {
  Load();
  // Starts an effect next to the music, so the switch has two playing entries to pause.
  AudioManager::Inst->S_Play("celebrate");
  ASSERT_TRUE(Source("background").IsPlaying());
  ASSERT_TRUE(Source("celebrate").IsPlaying());

  menu_->MusicBtn();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
  EXPECT_EQ(menu_->MusicIcon->sprite, menu_->Music_Off);
  EXPECT_FALSE(Source("background").IsPlaying());
  EXPECT_FALSE(Source("celebrate").IsPlaying());
}

TEST_F(UIMenuHandlerTest, MusicSwitchOnStoresOneAndStartsARandomTrack) {
  PlayerPrefs::SetInt("Music", 0);
  Load();
  EXPECT_EQ(menu_->MusicIcon->sprite, menu_->Music_Off);
  ASSERT_FALSE(Source("background").IsPlaying());

  // Queued after Load, so this one number is left for the tap. The draw of 1 picks bg[1], and the
  // empty queue at the end shows that the number was used.
  device_.QueueRandom({1});
  menu_->MusicBtn();
  EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);
  EXPECT_EQ(menu_->MusicIcon->sprite, menu_->Music_On);
  EXPECT_TRUE(Source("background").IsPlaying());
  EXPECT_EQ(Source("background").clip, AudioManager::Inst->bg[1]);
  EXPECT_EQ(device_.QueuedRandomCount(), 0u);
}

TEST_F(UIMenuHandlerTest, AStoredValueOtherThanOneShowsOffAndTheNextTapStoresOne) {
  // Only 1 counts as on. From 7 the switch shows off, the first tap stores 1 and the second stores
  // 0, so the odd value is gone after one tap.
  PlayerPrefs::SetInt("Sound", 7);
  Load();
  EXPECT_EQ(menu_->SoundIcon->sprite, menu_->Sound_Off);
  menu_->Soundbtn();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
  EXPECT_EQ(menu_->SoundIcon->sprite, menu_->Sound_On);
  menu_->Soundbtn();
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
  EXPECT_EQ(menu_->SoundIcon->sprite, menu_->Sound_Off);
}

TEST_F(UIMenuHandlerTest, LinksOpenTheStoredAddressesAndTheStorePage) {
  Load();
  PlayerPrefs::SetString("KPlayhp", "https://velvetine.example/more");
  PlayerPrefs::SetString("PrivacyPolicy", "https://velvetine.example/privacy");
  menu_->MoreGameButton();
  menu_->PrivacyPolicy();
  menu_->RateUsButtonClick();
  // The count is fatal because the lines below index the list, which keeps the order of the taps.
  ASSERT_EQ(device_.OpenedUrls().size(), 3u);
  EXPECT_EQ(device_.OpenedUrls()[0], "https://velvetine.example/more");
  EXPECT_EQ(device_.OpenedUrls()[1], "https://velvetine.example/privacy");
  EXPECT_EQ(device_.OpenedUrls()[2],
            Settings::Current().storeUrl + "/store/apps/details?id=org.example.dolls");
}

TEST_F(UIMenuHandlerTest, AMissingLinkHandsTheEmptyAddressToTheDeviceWhichRefusesIt) {
  Load();
  // Neither link is stored in this test, so both taps pass on an empty address and the device
  // records nothing.
  menu_->MoreGameButton();
  menu_->PrivacyPolicy();
  EXPECT_TRUE(device_.OpenedUrls().empty());
  EXPECT_TRUE(LogContains("Refused to open address: the address is empty"));
}

TEST_F(UIMenuHandlerTest, DollChoiceOnlyRecordsTheIndex) {
  Load();
  menu_->Doll_Selection(3);
  EXPECT_EQ(PlayerData::Selected_Doll, 3);
  EXPECT_TRUE(device_.OpenedUrls().empty());
}

TEST_F(UIMenuHandlerTest, CloseHidesTheSettingsAfterFourTenthsAndASecondCloseHidesItAgain) {
  Load();
  GameObject* panel = menu_->SettingPanel.get();
  // Each tap starts its own 0.4 s wait: the first ends at 0.4 s, the second, tapped at 0.2 s, at
  // 0.6 s. The panel is still shown at 0.3 s and hidden at 0.45 s, which shows that the second tap
  // does not restart the first wait.
  menu_->CloseS();
  Run(0.2);
  menu_->CloseS();
  Run(0.1);
  EXPECT_TRUE(panel->IsActiveSelf());
  Run(0.15);  // 0.45 s after the first tap
  EXPECT_FALSE(panel->IsActiveSelf());
  panel->SetActive(true);  // shown again before the second routine ends
  // Reaches 0.65 s, past the end of the second wait, which hides the panel although it was shown
  // again in between.
  Run(0.2);
  EXPECT_FALSE(panel->IsActiveSelf());
}

}  // namespace
