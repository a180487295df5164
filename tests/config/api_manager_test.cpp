// The start-up sequence on a fake web: the document's settings are stored before the home screen, the audio
// and ad objects and the daily bonus follow, and every way the download can fail leaves the stored settings
// as they were and still reaches the home screen. No network: the popup and its two controls.
#include <gtest/gtest.h>

#include <string>

#include "config/config_keys.h"
#include "config/firebase_data.h"
#include "config_flow_fixture.h"
#include "platform/device/device.h"
#include "platform/services/permissions.h"
#include "platform/settings/settings.h"
#include "state/player_data.h"

namespace {

// "Shared" stands in both lists with different values, so a test can tell which one is stored
// last. "admob_banner" fills all three values, which are stored under the name itself and the name
// followed by 2 and 3. There is no "Hair_Price", which the bundled settings do have, so that key
// tells the two documents apart.
constexpr const char* kDocument = R"({"status": true,
  "data": [{"keyword": "Shared", "value": "from data"}, {"keyword": "VideoAds_Coin", "value": "750"},
           {"keyword": "KPlayhp", "value": "https://velvetine.example/more"}],
  "ads": [{"keyword": "And_AdsPriority", "value": "google", "value2": "", "value3": ""},
          {"keyword": "admob_banner", "value": "unit-1", "value2": "unit-2", "value3": "unit-3"},
          {"keyword": "Shared", "value": "from ads", "value2": "", "value3": ""}],
  "more": [{"active": true, "appname": "Pets", "eventname": "pets", "imageurl": "none", "appurl": "https://x/p"}]})";

class APIManagerTest : public ConfigFlowTest {
 protected:
  // Read at the time of the call, so it follows whatever settings are installed then.
  std::string Url() const { return Settings::Current().configUrl; }
};

TEST_F(APIManagerTest, TheEndpointComesFromTheSettings) {
  Settings s;
  s.configUrl = "https://127.0.0.1:9/appLumora/android";
  // Installed before the reset and the load, so that the link in PlayerData and the request that
  // follows both come from these settings. No response is set for the address, as just the request
  // matters here.
  Settings::Install(s);
  ResetGameStateToLaunch();
  Load();
  Frame();
  EXPECT_EQ(PlayerData::APILink, s.configUrl);
  ASSERT_EQ(web_.Requested().size(), 1u);
  EXPECT_EQ(web_.Requested()[0], s.configUrl);
}

TEST_F(APIManagerTest, StoresTheDocumentBeforeTheHomeScreenThenSwitchesOnAudioAdsAndTheDailyBonus) {
  web_.SetResponse(Url(), FakeWeb::Document(kDocument));
  // No frame has run yet, so the checks that follow see the scene as it stands before Start.
  APIManager& api = Load();
  EXPECT_TRUE(api.SplashScreen->IsActiveSelf());
  EXPECT_TRUE(api.LoadingPanel->IsActiveSelf());
  EXPECT_FALSE(api.HomeScreen->IsActiveSelf());
  EXPECT_FALSE(api.AudioManager->IsActiveSelf());
  EXPECT_FALSE(api.AdManager->IsActiveSelf());
  EXPECT_FALSE(api.PellowAds->IsActiveSelf());
  EXPECT_FALSE(api.DailyReward->IsActiveSelf());

  Frame();  // Start: the request goes out
  EXPECT_EQ(device_.TargetFrameRate(), 60);
  EXPECT_TRUE(device_.NeverSleep());
  EXPECT_FALSE(HomeShown());
  Frame();  // the document arrives
  ASSERT_TRUE(HomeShown());

  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");
  // The entry in "ads" wins over the one in "data", so the order in which the two lists are stored
  // matters.
  EXPECT_EQ(PlayerPrefs::GetString("Shared"), "from ads");
  EXPECT_EQ(PlayerPrefs::GetString("admob_banner"), "unit-1");
  EXPECT_EQ(PlayerPrefs::GetString("admob_banner2"), "unit-2");
  EXPECT_EQ(PlayerPrefs::GetString("admob_banner3"), "unit-3");
  EXPECT_FALSE(api.SplashScreen->IsActiveSelf());
  EXPECT_FALSE(api.LoadingPanel->IsActiveSelf());
  EXPECT_TRUE(api.PellowAds->IsActiveSelf());
  ASSERT_EQ(api.more.size(), 1u);
  EXPECT_EQ(api.more[0].appurl, "https://x/p");
  EXPECT_TRUE(LogContains(std::string("----API Manager--- :") + kDocument));

  // Each probe notes what it saw at the moment it was switched on. "google" is the document's
  // And_AdsPriority, so switching an object on before the store would leave another value here,
  // even if the settings were right by the end.
  for (SwitchOnProbe* probe : {audioProbe_.get(), adProbe_.get()}) {
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->switchedOn);
    EXPECT_EQ(probe->valueSeen, "google") << "switched on after the store";
    EXPECT_TRUE(probe->homeShownFirst);
  }

  // The two runs bracket the delay after the home screen: still off at 0.95 seconds, on by 1.05.
  Run(0.95);
  EXPECT_FALSE(api.DailyReward->IsActiveSelf());
  Run(0.1);
  EXPECT_TRUE(api.DailyReward->IsActiveSelf());
  EXPECT_EQ(web_.Requested().size(), 1u) << "one document per launch";
}

TEST_F(APIManagerTest, EveryFailedOrRefusedDownloadKeepsTheStoredSettingsAndReachesTheHomeScreen) {
  const std::string good = kDocument;
  WebResult unavailable;
  unavailable.status = 503;
  unavailable.error = "HTTP 503";
  struct Case {
    const char* what;
    // When false, the fake web gets no response for the address, which stands for a network error.
    bool respond;
    WebResult result;
    // A part of the message that must turn up in the log, long enough to tell the causes apart.
    const char* logged;
  };
  // The rows fail at different steps: no answer, an HTTP status, the parser, the types of the
  // fields, and the size. 1e400 is beyond a double, so the parser itself refuses it although the
  // other fields are well formed. The last row wraps kMaxConfigDocumentBytes characters in a
  // little JSON, which puts it just over the limit.
  const Case cases[] = {
      {"network error", false, {}, "Configuration download failed"},
      {"HTTP error", true, unavailable, "Configuration download failed: HTTP 503"},
      {"truncated", true, FakeWeb::Document(good.substr(0, good.size() / 2)),
       "Configuration document rejected: not JSON"},
      {"not JSON", true, FakeWeb::Document("<html>oops</html>"), "Configuration document rejected: not JSON"},
      {"wrong types", true, FakeWeb::Document(R"({"data": {"keyword": 1}})"),
       "Configuration document rejected"},
      {"value a number", true, FakeWeb::Document(R"({"data": [{"keyword": "VideoAds_Coin", "value": 5}]})"),
       "Configuration document rejected: data[0].value"},
      {"a list", true, FakeWeb::Document("[]"), "Configuration document rejected"},
      {"a number out of range", true,
       FakeWeb::Document(
           R"({"status": true, "build": 1e400, "data": [{"keyword": "KPlayhp", "value": "x"}]})"),
       "Configuration document rejected: not JSON"},
      {"larger than 1 MiB", true,
       FakeWeb::Document(R"({"data": [{"keyword": "KPlayhp", "value": ")" +
                         std::string(kMaxConfigDocumentBytes, 'x') + "\"}]}"),
       "Configuration document rejected: document of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs_ = MemoryPreferences();
    // Marks settings as already stored. Without it this would count as a first launch, and the
    // bundled document would be stored after the failure and change the values being watched.
    PlayerPrefs::SetString(kRemoteConfigSeeded, "true");
    PlayerPrefs::SetString("KPlayhp", "https://kept.example");
    PlayerPrefs::SetString("VideoAds_Coin", "900");
    web_ = FakeWeb();
    if (c.respond) web_.SetResponse(Url(), c.result);
    // Taken after the last change to the preferences. Comparing the whole store with it later also
    // catches a refused document that was stored in part.
    const auto before = Stored();

    APIManager& api = LoadAgain();
    Run(0.1);
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(api.LoadingPanel->IsActiveSelf());
    EXPECT_TRUE(Stored() == before);
    EXPECT_TRUE(LogContains(c.logged));
    EXPECT_TRUE(api.more.empty());
    EXPECT_FALSE(api.PellowAds->IsActiveSelf());
    EXPECT_TRUE(adProbe_->switchedOn);
    // Together with the 0.1 seconds already run, this passes the one-second delay of the daily
    // bonus.
    Run(1.0);
    EXPECT_TRUE(api.DailyReward->IsActiveSelf());
  }
}

TEST_F(APIManagerTest, AFirstLaunchThatCannotDownloadStoresTheBundledDocumentOnce) {
  APIManager& api = Load();  // no canned response: the download fails
  Run(0.1);
  ASSERT_TRUE(HomeShown());
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority"), "google");
  // The value was noted at switch-on, so the bundled settings have to be stored before the ad
  // object is activated, just as downloaded ones are.
  EXPECT_EQ(adProbe_->valueSeen, "google") << "the ad object already sees the bundled settings";
  EXPECT_FALSE(PlayerPrefs::GetString("Hair_Price").empty());
  EXPECT_FALSE(PlayerPrefs::GetString("dailyReward").empty());
  EXPECT_EQ(PlayerPrefs::GetString(kRemoteConfigSeeded), "true");
  EXPECT_TRUE(api.PellowAds->IsActiveSelf());

  // A value that neither launch would write by itself, so finding it after the second launch shows
  // that the stored settings were left alone. The preferences are kept between the two loads.
  PlayerPrefs::SetString("VideoAds_Coin", "1234");  // as a later document would have set it
  LoadAgain();
  Run(0.1);
  ASSERT_TRUE(HomeShown());
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "1234") << "stored values stay in force";
  EXPECT_TRUE(LogContains("Going on with the stored settings"));
}

TEST_F(APIManagerTest, ADownloadedDocumentCountsAsStoredForLaterOfflineLaunches) {
  web_.SetResponse(Url(), FakeWeb::Document(kDocument));
  Load();
  Run(0.1);
  ASSERT_TRUE(HomeShown());
  // An empty fake web makes the second launch's download fail, while the preferences still hold
  // the first launch's document.
  web_ = FakeWeb();
  LoadAgain();
  Run(0.1);
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");
  // The bundled document has this key and the downloaded one does not, so its presence would give
  // away a second store.
  EXPECT_FALSE(PlayerPrefs::HasKey("Hair_Price"))
      << "the bundled document is not stored over a downloaded one";
}

TEST_F(APIManagerTest, NoNetworkShowsThePopupAndRetryDownloadsOnceTheNetworkIsBack) {
  device_.SetReachable(false);
  // The response is ready from the start, so the missing request below comes from the reachability
  // check and not from a web with nothing to give.
  web_.SetResponse(Url(), FakeWeb::Document(kDocument));
  APIManager& api = Load();
  Run(0.5);
  EXPECT_TRUE(api.NoInternetPopup->IsActiveSelf());
  EXPECT_FALSE(HomeShown());
  EXPECT_TRUE(web_.Requested().empty()) << "no request without a network";
  EXPECT_TRUE(device_.NeverSleep());

  // Still without a network: the popup must come back, or stay, with no request sent.
  api.Retry();
  Run(0.2);
  EXPECT_TRUE(api.NoInternetPopup->IsActiveSelf());
  EXPECT_TRUE(web_.Requested().empty());

  device_.SetReachable(true);
  api.Retry();
  // Checked before a frame runs, so the popup has to close within the Retry call itself.
  EXPECT_FALSE(api.NoInternetPopup->IsActiveSelf());
  Run(0.1);
  EXPECT_TRUE(HomeShown());
  EXPECT_EQ(web_.Requested().size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");
  EXPECT_EQ(adProbe_->valueSeen, "google");
  // The start-up is over by now, so pressing Retry again must not begin another download.
  api.Retry();
  Run(0.1);
  EXPECT_EQ(web_.Requested().size(), 1u) << "the document is fetched once per launch";
}

TEST_F(APIManagerTest, PlayOfflineGoesOnWithTheStoredSettings) {
  device_.SetReachable(false);
  APIManager& api = Load();
  Run(0.5);
  ASSERT_TRUE(api.NoInternetPopup->IsActiveSelf());
  api.PlayOffline();
  EXPECT_FALSE(api.NoInternetPopup->IsActiveSelf());
  // No frame runs between the call and this check, so going on offline has to reach the home
  // screen within the call.
  EXPECT_TRUE(HomeShown());
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority"), "google")
      << "a first launch gets the bundled settings";
  EXPECT_TRUE(adProbe_->switchedOn);
  EXPECT_TRUE(web_.Requested().empty());
  Run(1.05);
  EXPECT_TRUE(api.DailyReward->IsActiveSelf());
}

TEST_F(APIManagerTest, RetryAndPlayOfflineStillWorkAfterTheDownloadRoutineWasCutShort) {
  // No answer ever comes; then the routine is stopped under the start-up (its object hidden and shown
  // again), which leaves the stage saying "downloading" with nothing running.
  APIManager& api = Load();
  Frame();
  ASSERT_EQ(api.StageName(), "downloading");
  // Hiding an object stops its coroutines, and showing it again does not resume them. The frame
  // after this gives a surviving routine the chance to go on, and the home screen must still not
  // appear.
  api.GetGameObject()->SetActive(false);
  api.GetGameObject()->SetActive(true);
  Frame();
  ASSERT_FALSE(HomeShown());

  web_.SetResponse(Url(), FakeWeb::Document(kDocument));
  // The stage still reads "downloading", so Retry cannot take that name alone as proof that a
  // download is running; it would then do nothing and leave the player on the loading screen.
  api.Retry();
  Run(0.1);
  EXPECT_TRUE(HomeShown()) << "Retry downloads again";
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");

  // The same cut, answered by Play offline this time.
  web_ = FakeWeb();
  // The web was emptied just above, so the home screen can come from PlayOffline alone and not
  // from a late document.
  APIManager& again = LoadAgain();
  Frame();
  again.GetGameObject()->SetActive(false);
  again.GetGameObject()->SetActive(true);
  again.PlayOffline();
  EXPECT_TRUE(HomeShown()) << "Play offline goes on";
}

// A phone that has not granted the storage permission; records what it was asked.
class DeniedStorage : public PermissionService {
 public:
  // Other permissions count as granted, so the storage permission is the one thing there is reason
  // to ask for.
  bool IsGranted(const std::string& name) const override {
    return name != Permissions::kWriteExternalStorage;
  }
  void Request(const std::vector<std::string>& names,
               std::function<void(const std::vector<PermissionAnswer>&)> answered) override {
    requests.push_back(names);
    // Answers before Request returns, so the caller must be ready for its callback at once. The
    // first name is refused and the rest go unanswered; an empty list would make at() throw.
    if (answered) answered({{names.at(0), false}});
  }
  std::vector<std::vector<std::string>> requests;
};

TEST_F(APIManagerTest, AsksOnlyForAStoragePermissionNotYetGrantedAndGoesOnWhateverTheAnswer) {
  DeniedStorage phone;
  // Installed before Load, because the question is asked while loading: the request is expected
  // below before a single frame has run.
  Permissions::Install(&phone);
  web_.SetResponse(Url(), FakeWeb::Document(kDocument));
  Load();
  ASSERT_EQ(phone.requests.size(), 1u);
  EXPECT_EQ(phone.requests[0], std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"});
  Run(0.1);
  EXPECT_TRUE(HomeShown());

  struct Granting : DeniedStorage {
    // Changes the answer but keeps the inherited recording, so a needless request would still show
    // up in requests.
    bool IsGranted(const std::string&) const override { return true; }
  } granted;
  Permissions::Install(&granted);
  LoadAgain();
  EXPECT_TRUE(granted.requests.empty());
  // Both services are locals of this test and were installed by address, so the pointer is cleared
  // before they go out of scope.
  Permissions::Install(nullptr);
}

}  // namespace
