// The daily bonus (when it is due, what it grants, what a bad table or date does) and the rewarded-video
// grants that are not wardrobe steps (free coins and diamonds, the doubled result, the doubled bonus).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/reward_step.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "rewards/daily_bonus_managment.h"
#include "rewards/free_video_rewards.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "support/game_state_fixture.h"

namespace {

// Each case builds a small game afresh: a new preference store is filled, a scene with wallets, an
// ad manager and the bonus object is loaded, and the wallets, labels, popup and stored keys are
// then read back. Launch must come first, preference edits and clock changes next, and Show last,
// because the bonus reads its state once it is running. Rewards arrive either through
// CollectReward or through the current RewardStep. Balances start at zero in every case, so the
// expected numbers are whole totals, not increments.
const char* kTable =
    R"({"dailyreward":[{"coin":10,"diamond":0},{"coin":20,"diamond":1},{"coin":100,"diamond":1},)"
    R"({"coin":30,"diamond":2},{"coin":40,"diamond":2},{"coin":50,"diamond":3},{"coin":1000,"diamond":5}]})";

class RewardsTest : public GameStateTest {
 protected:
  // A fresh store for the next case of a table, then the daily object shown (it runs on the next frame).
  void Launch(const char* table = kTable) {
    // Order matters: assigning store_ destroys the previous store, so the new one has to be
    // installed before any preference is touched. Keys set before Launch would be lost with the
    // old store.
    Relaunch();
    store_ = std::make_unique<MemoryPreferences>();
    PlayerPrefs::Install(store_.get());
    if (table) PlayerPrefs::SetString("dailyReward", table);
  }

  // Builds the scene and steps one frame so that the bonus object runs. The popup starts hidden,
  // so finding it shown proves the bonus opened it. `bonus` is pointed at the new scene's
  // component on each call; don't keep the old pointer across calls.
  void Show() {
    LoadScene([&] {
      GameObject* wallets = GameObject::Create("Wallets");
      wallets->AddComponent<CoinManager>();
      wallets->AddComponent<DiamondManager>();
      GameObject::Create("AdManager")->AddComponent<AdManager>();
      GameObject* daily = GameObject::Create("DailyReward");
      bonus = daily->AddComponent<DailyBonusManagment>();
      GameObject* popup = GameObject::Create("DailyPopup", daily);
      bonus->DailyPopup = popup;
      bonus->popup = popup->AddComponent<Animator>();
      auto clip = std::make_shared<AnimationClip>();
      clip->name = "DailyPopupClose";
      clip->loop = false;
      bonus->popup->states["DailyPopupClose"] = clip;
      popup->SetActive(false);
      for (Ref<Text>* label : {&bonus->Coin, &bonus->Coinx2, &bonus->Diamond, &bonus->Diamondx2})
        *label = GameObject::Create("Label", daily)->AddComponent<Text>();
    });
    Frame();
  }

  bool PopupShown() const { return bonus->DailyPopup->IsActiveSelf(); }
  // The marker tells a key that was never written from one holding an empty string.
  std::string Stored(const char* key) const { return PlayerPrefs::GetString(key, "<absent>"); }
  int32_t Coins() const { return CoinManager::Instance->Coins(); }
  int32_t Diamonds() const { return DiamondManager::Instance->Diamond(); }

  DailyBonusManagment* bonus = nullptr;

 private:
  // Owned here because PlayerPrefs is handed only a raw pointer; it has to live as long as
  // preferences are used.
  std::unique_ptr<MemoryPreferences> store_;
};

TEST_F(RewardsTest, PopupComesOnceTwentyFourHoursHavePassed) {
  struct Case {
    const char* name;
    const char* stored;  // "TargetDate", or null for a first run
    const char* now;
    bool popup;
    const char* storedAfter;
  };
  // The limit is inclusive: exactly 24 h is due, one second less is not. "a week" is really 6 days
  // 22 h, so it passes only if the whole elapsed time counts, not the 22 h part. A clock set back
  // keeps the stored date, while an unreadable date is replaced by the current time, as on a first
  // run.
  const Case cases[] = {
      {"first run", nullptr, "12/17/2024 5:35:07 PM", false, "12/17/2024 5:35:07 PM"},
      {"23 h 59 min", "12/17/2024 5:35:07 PM", "12/18/2024 5:34:07 PM", false, "12/17/2024 5:35:07 PM"},
      {"24 h", "12/17/2024 5:35:07 PM", "12/18/2024 5:35:07 PM", true, "12/18/2024 5:35:07 PM"},
      {"a week", "12/10/2024 11:00:00 AM", "12/17/2024 9:00:00 AM", true, "12/17/2024 9:00:00 AM"},
      {"clock set back", "12/17/2024 5:35:07 PM", "12/16/2024 5:35:07 PM", false, "12/17/2024 5:35:07 PM"},
      {"a second short of 24 h", "12/17/2024 5:35:07 PM", "12/18/2024 5:35:06 PM", false,
       "12/17/2024 5:35:07 PM"},
      {"not a date", "yesterday", "12/17/2024 5:35:07 PM", false, "12/17/2024 5:35:07 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    if (c.stored) PlayerPrefs::SetString("TargetDate", c.stored);
    Dev().SetNow(*DateTime::ParseUs(c.now));
    Show();
    EXPECT_EQ(PopupShown(), c.popup);
    EXPECT_EQ(Stored("TargetDate"), c.storedAfter);
    // The labels show the day whether or not the popup is due.
    EXPECT_EQ(bonus->Coin->text, "10");
    EXPECT_EQ(bonus->Coinx2->text, "20");
  }
  EXPECT_TRUE(LogContains("\"TargetDate\" holds \"yesterday\""));
}

TEST_F(RewardsTest, CollectingGrantsTheDayOnceOrTwiceAndMovesTheCycleOn) {
  struct Case {
    int32_t day;
    bool twice;
    int32_t coins, diamonds, next;
  };
  // Day 6 is the last of seven entries, so the next is 0. Day 9 lies outside the table and is
  // treated as day 0: 10 coins, then next 1. Doubling applies to both currencies, so day 2 gives 2
  // x 100 coins and 2 x 1 diamonds.
  const Case cases[] = {{2, false, 100, 1, 3},
                        {2, true, 200, 2, 3},
                        {6, false, 1000, 5, 0},
                        {0, true, 20, 0, 1},
                        {9, false, 10, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + (c.twice ? " twice" : " once"));
    Launch();
    PlayerPrefs::SetInt("Totalday", c.day);
    PlayerPrefs::SetString("TargetDate", "1/1/2020 8:00:00 AM");
    Show();
    ASSERT_TRUE(PopupShown());
    if (c.twice)
      RewardStep::Current()->Reward({"DailyReward", 0, 0});
    else
      bonus->CollectReward();
    bonus->CollectReward();  // a second tap while it closes grants nothing more
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Diamonds(), c.diamonds);
    // The default of -1 keeps a missing key from passing as day 0 in the wrap-around case.
    EXPECT_EQ(PlayerPrefs::GetInt("Totalday", -1), c.next);
    // Brackets the closing time: the popup is still up 1.1 s after collecting and gone by 1.25 s.
    Run(1.1);
    EXPECT_TRUE(PopupShown());
    Run(0.15);
    EXPECT_FALSE(PopupShown());
  }
}

TEST_F(RewardsTest, UnusableTableOrNoNetworkShowsNothingAndKeepsTheDate) {
  // In order: empty, not JSON, the wrong root type, one entry instead of seven, a negative amount,
  // and a table with both a text amount and a number too large for a double. One bad entry spoils
  // the whole table, even when the current day's entry is good.
  const char* tables[] = {
      "",
      "not json",
      "[1,2,3]",
      R"({"dailyreward":[{"coin":1,"diamond":1}]})",
      R"({"dailyreward":[{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":-5,"diamond":1},{"coin":1,"diamond":1}]})",
      R"({"dailyreward":[{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":"many","diamond":1},{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":1,"diamond":1},{"coin":1e400,"diamond":1}]})",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    Launch(table);
    PlayerPrefs::SetString("TargetDate", "1/1/2020 8:00:00 AM");
    Show();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Stored("TargetDate"), "1/1/2020 8:00:00 AM");
    // Collecting directly, without the popup, must not pay from a rejected table either.
    bonus->CollectReward();
    EXPECT_EQ(Coins(), 0);
  }
  EXPECT_TRUE(LogContains("the \"dailyReward\" table is unusable"));

  // The table is good this time and no date is stored, so online this would be a first run that
  // notes the time. Offline, neither the date nor the labels are written.
  Launch();
  Dev().SetReachable(false);
  Show();
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Stored("TargetDate"), "<absent>");
  EXPECT_EQ(bonus->Coin->text, "");
}

TEST_F(RewardsTest, FreeVideosAndTheDoubledResult) {
  struct Case {
    const char* key;
    int32_t index, video;
    const char* coinText;     // "VideoAds_Coin", or null when absent
    const char* diamondText;  // "VideoAds_Diamond"
    int32_t coins, diamonds;
  };
  // An absent amount falls back to 1000 coins or 5 diamonds, but a present, unusable one grants
  // nothing: text, a negative, a fraction, or 99999999999, which exceeds the 32-bit range. For
  // "2x" the video field carries the coins and the index the diamonds, so 15 and 400 pay 400 coins
  // and 15 diamonds. Keys are case-sensitive, and unknown ones pay nothing.
  const Case cases[] = {
      {"FreeCoin", 0, 0, nullptr, nullptr, 1000, 0}, {"FreeDiamond", 0, 0, nullptr, nullptr, 0, 5},
      {"FreeCoin", 0, 0, "250", "7", 250, 0},        {"FreeDiamond", 0, 0, "250", "7", 0, 7},
      {"FreeCoin", 0, 0, "abc", nullptr, 0, 0},      {"FreeCoin", 0, 0, "-50", nullptr, 0, 0},
      {"FreeDiamond", 0, 0, nullptr, "2.5", 0, 0},   {"FreeCoin", 0, 0, "99999999999", nullptr, 0, 0},
      {"2x", 15, 400, nullptr, nullptr, 400, 15},    {"hair", 3, 1, nullptr, nullptr, 0, 0},
      {"freecoin", 0, 0, nullptr, nullptr, 0, 0},    {"", 0, 0, nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.coinText ? c.coinText : "-") + " " +
                 (c.diamondText ? c.diamondText : "-"));
    Launch();
    if (c.coinText) PlayerPrefs::SetString("VideoAds_Coin", c.coinText);
    if (c.diamondText) PlayerPrefs::SetString("VideoAds_Diamond", c.diamondText);
    Show();
    RewardStep::Current()->Reward({c.key, c.index, c.video});
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Diamonds(), c.diamonds);
  }
}

TEST_F(RewardsTest, FreeVideoButtonsShowWhatTheyGrant) {
  Launch();
  PlayerPrefs::SetString("VideoAds_Diamond", "lots");
  FreeVideoRewards* buttons = nullptr;
  LoadScene([&] {
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    GameObject* row = GameObject::Create("FreeRewards");
    buttons = row->AddComponent<FreeVideoRewards>();
    buttons->FreeCoinButton = GameObject::Create("Coin", row);
    buttons->FreeDiamondButton = GameObject::Create("Diamond", row);
    buttons->FreeCoinText = GameObject::Create("CoinText", row)->AddComponent<Text>();
    buttons->FreeDiamondText = GameObject::Create("DiamondText", row)->AddComponent<Text>();
  });
  // No coin amount is stored, so the label shows the same default that the grant pays. The
  // unreadable diamond amount hides its button instead of offering a video that would pay nothing.
  EXPECT_EQ(buttons->FreeCoinText->text, "+1000");
  EXPECT_TRUE(buttons->FreeCoinButton->IsActiveSelf());
  EXPECT_FALSE(buttons->FreeDiamondButton->IsActiveSelf());
  buttons->FreeCoin();
  EXPECT_TRUE(LogContains("no rewarded video is shown"));
}

}  // namespace
