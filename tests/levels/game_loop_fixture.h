// The real dress-up scene with the game loop's services as the game installs them: the shipped settings
// (achievement identifiers) and a signed-in local game-services stand-in without files. Helpers dress the
// doll the way the drawer does and reach the loop's components.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/facebook_ads_manager.h"
#include "platform/log/log.h"

#include "levels/level_manager.h"
#include "levels/pair_manager.h"
#include "levels/play_panel.h"
#include "levels/ready_panel.h"
#include "levels/submit_look.h"
#include "levels/tool_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"
#include "platform/settings/settings.h"
#include "scenes/dress_up_fixture.h"
#include "social/gpgs_ids.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "wardrobe/cloth_manager.h"

class GameLoopTest : public DressUpSceneTest {
 protected:
  void SetUp() override {
    DressUpSceneTest::SetUp();
    std::string error;
    Settings shipped = LoadSettings(VELVETINE_SOURCE_DIR "/content", &error);
    ASSERT_EQ(error, "");
    LocalGameServicesOptions options;
    options.achievements = shipped.achievementIds;
    options.displayName = "Tester";
    options.now = [] { return std::string("12/23/2026 6:00:00 PM"); };
    auto local = std::make_unique<LocalGameServices>(std::move(options));
    services = local.get();
    UseGameServices(std::move(local));
    // The shipped identifiers, as a launch reads them; the audio and ad objects on, as the start-up leaves
    // them.
    Settings::Install(shipped);
    GPGSIds::ResetToLaunchValues();
    for (const char* root : {"AudioManager", "AdManager"})
      if (GameObject* obj = Engine::Get().FindRoot(root)) obj->SetActive(true);
    Frame();
    services->Authenticate(nullptr);
    screens = Engine::Get().FindRoot("Canvas")->FindChild("Screens");
    levelPanel = screens->FindChild("LevelPanel");
    levelManager = levelPanel->GetComponent<LevelManager>();
    play = PlayPanel()->GetComponent<::PlayPanel>();
    bar = PlayPanel()->GetComponent<ToolSelection>();
    readyPanel = screens->FindChild("ReadyPanel");
    ready = readyPanel->GetComponent<ReadyPanel>();
    submitPanel = screens->FindChild("SubmitPanel");
    result = submitPanel->GetComponent<SubmitLook>();
    pairs = PairManager::inst.get();
    ASSERT_NE(pairs, nullptr);
  }

  void TearDown() override {
    DressUpSceneTest::TearDown();
    Settings::Reset();
  }

  // Opens the play panel on level m of category n, as the level map does, and resets it.
  void StartLevel(int32_t n, int32_t m) {
    PlayerData::CurrentCatIndex = n;
    PlayerData::CurentPairIndex = m;
    PlayPanel()->SetActive(true);
    play->Play();
    Frame();
  }

  // Puts item `index` of `category` on the doll and records it, as an item button does.
  void Wear(WardrobeCategory category, int32_t index) {
    switch (category) {
      case WardrobeCategory::Dress:
        controller->Change_Dress(index);
        break;
      case WardrobeCategory::Top:
        controller->Change_Tops(index);
        break;
      case WardrobeCategory::Bottom:
        controller->Change_Bottom(index);
        break;
      case WardrobeCategory::Hair:
        controller->Change_Hairs(index);
        break;
      case WardrobeCategory::Shoes:
        controller->Change_Shoes(index);
        break;
      case WardrobeCategory::Eye:
        controller->Change_Goggles(index);
        break;
      default:
        break;
    }
    PlayerData::CurrentIndex(category) = index;
  }

  // Every target item of the level on the doll.
  void WearTarget(int32_t n, int32_t m) {
    for (const LevelTarget& t :
         levels.categories[static_cast<size_t>(n)].levels[static_cast<size_t>(m)].targets)
      Wear(t.category, t.index);
  }

  // Whether running `action` asked the ad facade for a `request` ("interstitial", "rewarded video"): with
  // the second network's priority and its adapter not running, the facade names every request it drops.
  template <class F>
  bool AsksForAd(const std::string& request, F&& action) {
    Keys::AdsPriority().Set("facebook");
    Ref<FacebookAdsManager> adapter = FacebookAdsManager::Inst;
    FacebookAdsManager::Inst = nullptr;
    uint64_t mark = Log::NextSequence();
    action();
    FacebookAdsManager::Inst = adapter;
    for (const std::string& line : Log::Since(mark, &mark))
      if (line.find("no " + request + " is shown") != std::string::npos) return true;
    return false;
  }

  GameObject* Card(int32_t n, int32_t m) { return pairs->Card(n, m); }
  std::string CardLabel(int32_t n, int32_t m) {
    return Card(n, m)->FindChild("Progress/Score")->GetComponent<Text>()->text;
  }
  float CardFill(int32_t n, int32_t m) {
    return Card(n, m)->FindChild("Progress/Fill")->GetComponent<Image>()->FillAmount();
  }
  bool Unlocked(const std::string& name) {
    for (const AchievementRecord& a : services->Achievements())
      if (a.name == name) return a.unlocked;
    return false;
  }

  LocalGameServices* services = nullptr;
  GameObject* screens = nullptr;
  GameObject* levelPanel = nullptr;
  LevelManager* levelManager = nullptr;
  ::PlayPanel* play = nullptr;
  ToolSelection* bar = nullptr;
  GameObject* readyPanel = nullptr;
  ReadyPanel* ready = nullptr;
  GameObject* submitPanel = nullptr;
  SubmitLook* result = nullptr;
  PairManager* pairs = nullptr;
};
