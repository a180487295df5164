// The start-up against the local configuration server over real HTTPS (a throw-away CA on 127.0.0.1):
// a good document is stored before the home screen; every fault the server can imitate leaves the stored
// settings as they were and still reaches the home screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/config_keys.h"
#include "config_flow_fixture.h"
#include "platform/settings/settings.h"
#include "platform/web/curl_web.h"
#include "state/player_data.h"
#include "support/config_server_process.h"
#include "support/tls_fixture.h"

namespace {

// The two data keys are the ones StoreEarlierSettings fills with other values, so a successful
// download shows as 900 turning into 750. The single ads entry ends up under three keys: its
// keyword holds "facebook", the keyword plus "2" holds "p2" and the keyword plus "3" holds "p3".
constexpr const char* kDocument = R"({"status": true,
  "data": [{"keyword": "VideoAds_Coin", "value": "750"}, {"keyword": "KPlayhp", "value": "https://new.example"}],
  "ads": [{"keyword": "And_AdsPriority", "value": "facebook", "value2": "p2", "value3": "p3"}],
  "more": []})";

class ConfigHttpsTest : public ConfigFlowTest {
 protected:
  // Built once and shared by the whole suite. dir_, ca_ and document_ point into served_, so they
  // are valid only until TearDownTestSuite deletes it, and tests must not delete them.
  static void SetUpTestSuite() {
    served_ = new ServedConfig("velvetine_test_config", kDocument);
    dir_ = &served_->dir;
    ca_ = &served_->ca;
    document_ = &served_->document;
  }
  static void TearDownTestSuite() {
    delete served_;
    served_ = nullptr;
  }

  void TearDown() override {
    // The fake web goes back in before the curl client is destroyed; the other order would leave
    // the game holding a pointer to a dead client.
    UseWeb(&web_);
    curl_.reset();
    ConfigFlowTest::TearDown();
  }

  // Points the game at `url` through a verifying client that trusts the test CA.
  void Connect(const std::string& url, long timeoutSeconds = 10) {
    // Must run before Load, because the start-up takes its address from the installed settings.
    // The launch state is reset after the install, so the new launch begins with the new address
    // already in place. One timeout value serves both the connection and the whole transfer.
    Settings s = Settings::Current();
    s.configUrl = url;
    s.caFile = ca_->caFile;
    Settings::Install(s);
    ResetGameStateToLaunch();
    WebOptions options;
    options.caFile = ca_->caFile;
    options.connectTimeoutSeconds = options.totalTimeoutSeconds = timeoutSeconds;
    curl_ = std::make_unique<CurlWeb>(options);
    UseWeb(curl_.get());
  }

  // Settings of an earlier launch.
  void StoreEarlierSettings() {
    // The marker has the value StoreFirebaseData leaves behind, so the store looks like one an
    // earlier launch already filled.
    PlayerPrefs::SetString(kRemoteConfigSeeded, "true");
    PlayerPrefs::SetString("VideoAds_Coin", "900");
    PlayerPrefs::SetString("KPlayhp", "https://kept.example");
  }

  // Runs the start-up until the home screen shows (real time for the transfer).
  bool ReachHome(double wallSeconds = 20) {
    return RunUntilReal([this] { return HomeShown(); }, wallSeconds);
  }

  static inline ServedConfig* served_ = nullptr;
  static std::string* dir_;
  static TestCa* ca_;
  static std::string* document_;
  std::unique_ptr<CurlWeb> curl_;
};

std::string* ConfigHttpsTest::dir_ = nullptr;
TestCa* ConfigHttpsTest::ca_ = nullptr;
std::string* ConfigHttpsTest::document_ = nullptr;

TEST_F(ConfigHttpsTest, DownloadsAndStoresTheDocumentBeforeTheHomeScreen) {
  ConfigServerProcess server(*ca_, *document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  StoreEarlierSettings();
  Connect(server.Url());
  APIManager& api = Load();
  ASSERT_TRUE(ReachHome());
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");
  EXPECT_EQ(PlayerPrefs::GetString("KPlayhp"), "https://new.example");
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority2"), "p2");
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority3"), "p3");
  // The probes copied this value at the moment their objects were switched on. Had that happened
  // before the document was stored, they would hold "<missing>", as StoreEarlierSettings does not
  // set this key.
  EXPECT_EQ(adProbe_->valueSeen, "facebook");
  EXPECT_EQ(audioProbe_->valueSeen, "facebook");
  EXPECT_TRUE(adProbe_->homeShownFirst);
  EXPECT_TRUE(LogContains("----API Manager--- :"));
  Run(1.05);
  EXPECT_TRUE(api.DailyReward->IsActiveSelf());
}

TEST_F(ConfigHttpsTest, EveryServerFaultKeepsTheStoredSettingsAndReachesTheHomeScreen) {
  struct Case {
    const char* mode;
    const char* logged;
  };
  // Each text is matched as a part of the log. "download failed" marks a fault in the transfer,
  // "document rejected" a body that arrived whole but was refused by the reader.
  const Case cases[] = {
      {"http-error", "Configuration download failed: HTTP 503"},
      {"truncated", "Configuration download failed"},
      {"invalid-json", "Configuration document rejected: not JSON"},
      {"huge", "Configuration download failed: the response is larger than"},
      {"wrong-types", "Configuration document rejected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ConfigServerProcess server(*ca_, *document_, c.mode);
    ASSERT_TRUE(server.Running()) << server.Error();
    // Every case starts from an empty store, so nothing a previous case left behind can hide or
    // cause a difference.
    prefs_ = MemoryPreferences();
    StoreEarlierSettings();
    const auto before = Stored();
    Relaunch();
    Connect(server.Url());
    Load();
    ASSERT_TRUE(ReachHome());
    // Compares whole entries, key, type and values, so an added or removed key fails the test just
    // as a changed value does.
    EXPECT_TRUE(Stored() == before);
    EXPECT_TRUE(LogContains(c.logged));
    EXPECT_TRUE(adProbe_->switchedOn);
  }
}

TEST_F(ConfigHttpsTest, ASlowServerTimesOutAndTheGameGoesOn) {
  // The numbers must keep their order: the client gives up after 2 seconds, the server answers
  // after 6, and the test waits up to 15. With a timeout above 6 the document would arrive and
  // replace the stored 900.
  ConfigServerProcess server(*ca_, *document_, "delay", {"--delay", "6"});
  ASSERT_TRUE(server.Running()) << server.Error();
  StoreEarlierSettings();
  const auto before = Stored();
  Connect(server.Url(), /*timeoutSeconds=*/2);
  Load();
  // Virtual-time frames wait for the download; the request's own timeout ends it.
  ASSERT_TRUE(ReachHome(15));
  EXPECT_TRUE(Stored() == before);
  EXPECT_TRUE(LogContains("Configuration download failed"));
}

TEST_F(ConfigHttpsTest, ACertificateForAnotherHostIsRefused) {
  // This constructor takes the server's arguments directly, which lets the test present the
  // wrong-host certificate while the client keeps the same CA file as in the other tests.
  ConfigServerProcess server(
      {"--cert", ca_->wrongHostCertFile, "--key", ca_->wrongHostKeyFile, "--document", *document_});
  ASSERT_TRUE(server.Running()) << server.Error();
  StoreEarlierSettings();
  const auto before = Stored();
  Connect(server.Url());
  Load();
  ASSERT_TRUE(ReachHome());
  EXPECT_TRUE(Stored() == before);
  EXPECT_TRUE(LogContains("Configuration download failed: SSL"));
}

TEST_F(ConfigHttpsTest, PlainHttpIsRefusedAwayFromThisMachine) {
  StoreEarlierSettings();
  const auto before = Stored();
  // No server is started here. The log check below asks for the refusal message itself, so a
  // failed name lookup would not pass for a refusal.
  Connect("http://velvetine.example/appLumora/android");
  Load();
  ASSERT_TRUE(ReachHome(5));
  EXPECT_TRUE(Stored() == before);
  EXPECT_TRUE(LogContains("Configuration download failed: plain http is refused"));
}

}  // namespace
