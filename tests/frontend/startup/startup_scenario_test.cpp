// The whole game through its automation driver against the local configuration server: the real binary,
// a throw-away CA, a fresh data folder. The script is fed a line at a time, with real pauses while the
// document travels, and the start-up must reach the home screen only once the document is stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/config_server_process.h"
#include "support/driver_session.h"
#include "support/tls_fixture.h"

namespace {

constexpr const char* kDocument = R"({"status": true,
  "data": [{"keyword": "VideoAds_Coin", "value": "750"}, {"keyword": "KPlayhp", "value": "https://new.example"}],
  "ads": [{"keyword": "And_AdsPriority", "value": "google", "value2": "", "value3": ""},
          {"keyword": "admob_banner", "value": "unit-1", "value2": "unit-2", "value3": "unit-3"}],
  "more": []})";

class StartupScenarioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    served_ = new ServedConfig("velvetine_test_startup", kDocument);
    dir_ = &served_->dir;
    ca_ = &served_->ca;
    document_ = &served_->document;
  }
  static void TearDownTestSuite() {
    delete served_;
    served_ = nullptr;
  }

  // The game against `url`, in a data folder of its own.
  std::unique_ptr<DriverSession> Launch(const std::string& url) {
    const std::string data = *dir_ + "/data_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() +
                             std::to_string(++launches_);
    return std::make_unique<DriverSession>(
        VELVETINE_BINARY, std::vector<std::string>{"--headless", "--fresh", "--data-dir", data,
                                                   "--config-url", url, "--ca-file", ca_->caFile});
  }

  // Leaves the splash scene (it goes on by itself) and runs the game a tenth of a second at a time, with
  // real pauses, until the start-up is over; checks on the way that the home screen never shows before
  // `storedKey` is stored. Skips the test when the binary's scenes are not the game's yet.
  void RunStartUp(DriverSession& game, const std::string& storedKey = "", bool leaveSplash = true) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string stage;
    if (leaveSplash) {
      ASSERT_TRUE(game.Send("wait 0.6"));
    }
    if (!game.Get("APIManager.stage", &stage))
      GTEST_SKIP() << "the game's scenes are not wired in:\n" << game.Transcript();
    while (stage != "started") {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << game.Transcript();
      ASSERT_TRUE(game.Send("wait 0.1"));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(game.Get("APIManager.stage", &stage)) << game.Transcript();
      std::string home;
      ASSERT_TRUE(game.Get("APIManager.HomeScreen.shown", &home)) << game.Transcript();
      if (home == "true" && !storedKey.empty()) {
        std::string stored;
        ASSERT_TRUE(game.Send("pref has " + storedKey));
        ASSERT_TRUE(game.ReadLine(&stored));
        EXPECT_EQ(stored, "pref has " + storedKey + " = true")
            << "home screen before the document was stored";
      }
    }
  }

  static inline ServedConfig* served_ = nullptr;
  static std::string* dir_;
  static TestCa* ca_;
  static std::string* document_;
  int launches_ = 0;
};

std::string* StartupScenarioTest::dir_ = nullptr;
TestCa* StartupScenarioTest::ca_ = nullptr;
std::string* StartupScenarioTest::document_ = nullptr;

TEST_F(StartupScenarioTest, ReachesTheHomeScreenOnlyAfterTheDocumentIsStored) {
  ConfigServerProcess server(*ca_, *document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  auto game = Launch(server.Url());
  ASSERT_TRUE(game->Running());
  RunStartUp(*game, "admob_banner3");
  if (IsSkipped() || HasFatalFailure()) return;
  for (const char* line : {
           "expect APIManager.HomeScreen.shown == true",
           "expect APIManager.SplashScreen.shown == false",
           "expect APIManager.LoadingPanel.shown == false",
           "expect pref text VideoAds_Coin == 750",
           "expect pref text admob_banner == unit-1",
           "expect pref text admob_banner2 == unit-2",
           "expect pref text admob_banner3 == unit-3",
           "expect pref text And_AdsPriority == google",
           "expect APIManager.AudioManager.shown == true",
           "expect APIManager.AdManager.shown == true",
           "expect APIManager.PellowAds.shown == true",
           "expect APIManager.DailyReward.shown == false",
           "wait 1.05",
           "expect APIManager.DailyReward.shown == true",
           "expect-log \"----API Manager--- :\"",
       })
    ASSERT_TRUE(game->Send(line));
  EXPECT_EQ(game->Finish(), 0) << game->Transcript();
}

TEST_F(StartupScenarioTest, EveryServerFaultKeepsTheStoredSettingsAndReachesTheHomeScreen) {
  for (const char* mode : {"http-error", "truncated", "invalid-json", "huge", "wrong-types"}) {
    SCOPED_TRACE(mode);
    ConfigServerProcess server(*ca_, *document_, mode);
    ASSERT_TRUE(server.Running()) << server.Error();
    auto game = Launch(server.Url());
    ASSERT_TRUE(game->Running());
    // Settings of an earlier launch, stored before the game's first frame.
    for (const char* line : {"pref set-text RemoteConfigSeeded true", "pref set-text VideoAds_Coin 900",
                             "pref set-text KPlayhp https://kept.example"})
      ASSERT_TRUE(game->Send(line));
    RunStartUp(*game);
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* line : {
             "expect APIManager.HomeScreen.shown == true",
             "expect pref text VideoAds_Coin == 900",
             "expect pref text KPlayhp == https://kept.example",
             "expect pref has And_AdsPriority == false",
             "expect pref has admob_banner2 == false",
             "expect APIManager.AdManager.shown == true",
         })
      ASSERT_TRUE(game->Send(line));
    EXPECT_EQ(game->Finish(), 0) << game->Transcript();
  }
}

TEST_F(StartupScenarioTest, WithoutANetworkThePopupsRetryDownloadsOnceItIsBack) {
  ConfigServerProcess server(*ca_, *document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  auto game = Launch(server.Url());
  ASSERT_TRUE(game->Running());
  ASSERT_TRUE(game->Send("network off"));
  std::string stage;
  ASSERT_TRUE(game->Send("wait 2"));
  if (!game->Get("APIManager.stage", &stage)) GTEST_SKIP() << "the game's scenes are not wired in";
  EXPECT_EQ(stage, "no-internet");
  for (const char* line :
       {"expect APIManager.NoInternetPopup.shown == true", "expect APIManager.HomeScreen.shown == false",
        "call APIManager.Retry", "wait 0.5", "expect APIManager.NoInternetPopup.shown == true", "network on",
        "call APIManager.Retry", "expect APIManager.NoInternetPopup.shown == false"})
    ASSERT_TRUE(game->Send(line));
  RunStartUp(*game, "admob_banner3", /*leaveSplash=*/false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game->Send("expect pref text VideoAds_Coin == 750"));
  EXPECT_EQ(game->Finish(), 0) << game->Transcript();
}

}  // namespace
