/*
 * Takes the game from launch to the home screen, with or without a configuration document from the
 * network. `Start` either begins the download or shows the no-internet popup, whose choices are
 * `Retry` and `PlayOffline`. A usable response is stored and an unusable one falls back to the
 * settings already there, and both paths end in `TaptoStart`. `stage_` records how far this has
 * come and keeps a second download from starting.
 */
#include "config/api_manager.h"

#include <filesystem>

#include "config/config_keys.h"
#include "config/config_store.h"
#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/services/permissions.h"
#include "platform/settings/settings.h"
#include "platform/web/web.h"
#include "state/player_data.h"

namespace {

// Scene references may be unset, so an empty one is skipped and the rest of the launch sequence
// still runs.
void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

std::string BundledConfigPath() {
  return (std::filesystem::path(Settings::Current().contentDir) / kBundledConfigFile).string();
}

}  // namespace

void APIManager::Awake() {
  Instance = this;
  // The launch sets the address from the settings; a scene loaded on its own (tests) may come first.
  if (PlayerData::APILink.empty()) PlayerData::APILink = Settings::Current().configUrl;
  // Ask only for what the system has not granted yet; the game goes on whatever the answer.
  std::vector<std::string> missing;
  // Only permissions not yet granted are collected, and no request is made when the list stays
  // empty. The null callback means nothing here waits for the answer.
  for (const char* name : {Permissions::kWriteExternalStorage})
    if (!Permissions::IsGranted(name)) missing.push_back(name);
  if (!missing.empty()) Permissions::Request(missing, nullptr);
}

void APIManager::Start() {
  Device::Current().SetTargetFrameRate(60);
  if (Device::Current().IsReachable()) {
    StartGetData();
  } else {
    stage_ = Stage::NoInternet;
    Show(NoInternetPopup, true);
  }
  Device::Current().SetNeverSleep(true);
}

// Both conditions are needed: `stage_` stays at `Downloading` if the coroutine ends without
// reaching `TaptoStart`, and a new download must then be possible.
bool APIManager::DownloadRunning() const {
  return stage_ == Stage::Downloading && download_.IsRunning();
}

void APIManager::StartGetData() {
  if (DownloadRunning() || stage_ == Stage::Started) return;  // one document per launch
  download_ = StartCoroutine(GetData());
}

// Suspends until the request completes, so the game keeps running meanwhile. The request is a
// local of the coroutine and stays alive across the wait.
Routine APIManager::GetData() {
  stage_ = Stage::Downloading;
  PendingPtr<WebResult> request = Web::Current().Get(PlayerData::APILink);
  co_await Until(request);
  OnResponse(request->Result());
}

// Each way out leads to `TaptoStart`, directly or through `GoOnWithStoredSettings`. The document
// is stored before the screens are switched, so objects activated there can already find the new
// values.
void APIManager::OnResponse(const WebResult& response) {
  try {
    if (!response.ok) {
      std::string why = response.error;
      if (why.empty()) why = "HTTP status " + std::to_string(response.status);
      Log::Write("Configuration download failed: " + why);
      GoOnWithStoredSettings();
      return;
    }
    FirebaseData doc;
    std::string reason;
    // An oversized document goes to the reader only to obtain its reason for refusal, and its text
    // is kept out of the log.
    if (response.text.size() > kMaxConfigDocumentBytes) {
      reason = ReadFirebaseData(response.text, &doc);  // refuses it for its size, unread
    } else {
      Log::Write("----API Manager--- :" + response.text);
      reason = ReadFirebaseData(response.text, &doc);
    }
    if (!reason.empty()) {
      Log::Write("Configuration document rejected: " + reason);
      GoOnWithStoredSettings();
      return;
    }
    more = doc.more;
    StoreFirebaseData(doc);
    Show(PellowAds, true);
    TaptoStart();
  } catch (const std::exception& e) {
    // Whatever went wrong with this response, the player is not left on the loading screen.
    Log::Write(std::string("Configuration response not used: ") + e.what());
    // `TaptoStart` sets the stage before it shows anything, so an exception thrown while switching
    // screens does not run the whole sequence a second time.
    if (stage_ != Stage::Started) GoOnWithStoredSettings();
  }
}

// Tries the bundled configuration first. When it is not taken, `more` and `PellowAds` stay as they
// were, and the game starts either way.
void APIManager::GoOnWithStoredSettings() {
  FirebaseData bundled;
  if (SeedBundledConfig(BundledConfigPath(), &bundled)) {
    more = bundled.more;
    Show(PellowAds, true);
  } else {
    Log::Write("Going on with the stored settings");
  }
  TaptoStart();
}

void APIManager::TaptoStart() {
  // Set before the objects are switched on, so from here `StartGetData` and `PlayOffline` no
  // longer begin anything.
  stage_ = Stage::Started;
  Show(SplashScreen, false);
  Show(LoadingPanel, false);
  Show(HomeScreen, true);
  Show(AudioManager, true);
  Show(AdManager, true);
  StartWaitforDaily();
}

// The reward appears one second after the home screen, not together with it.
Routine APIManager::WaitforDaily() {
  co_await Wait(1.0);
  Show(DailyReward, true);
}

void APIManager::OpenAds(std::string url) {
  Device::Current().OpenUrl(url);
}

// While the network is still unreachable the popup is left open, so the player can try again or
// play offline.
void APIManager::Retry() {
  if (!Device::Current().IsReachable()) {
    Log::Write("Still no network; the no-internet popup stays");
    return;
  }
  Show(NoInternetPopup, false);
  StartGetData();
}

// The popup closes in any case, but a running download is left to finish and start the game
// itself, and a started game is not started again.
void APIManager::PlayOffline() {
  Show(NoInternetPopup, false);
  if (DownloadRunning() || stage_ == Stage::Started) return;
  GoOnWithStoredSettings();
}

std::string APIManager::StageName() const {
  switch (stage_) {
    case Stage::Waiting:
      return "waiting";
    case Stage::NoInternet:
      return "no-internet";
    case Stage::Downloading:
      return "downloading";
    case Stage::Started:
      return "started";
  }
  return "";
}

// The "GetData" operation is bound to `StartGetData` rather than to the coroutine, so calls by
// name also pass its check for a running download.
REGISTER_TYPE(APIManager) {
  type.Instance("Instance", &APIManager::Instance);
  type.Field("more", &APIManager::more);
  type.Field("SplashScreen", &APIManager::SplashScreen);
  type.Field("LoadingPanel", &APIManager::LoadingPanel);
  type.Field("HomeScreen", &APIManager::HomeScreen);
  type.Field("AudioManager", &APIManager::AudioManager);
  type.Field("AdManager", &APIManager::AdManager);
  type.Field("PellowAds", &APIManager::PellowAds);
  type.Field("DailyReward", &APIManager::DailyReward);
  type.Field("NoInternetPopup", &APIManager::NoInternetPopup);
  type.Property("stage", &APIManager::StageName);
  type.Op("GetData", &APIManager::StartGetData);
  type.Op("TaptoStart", &APIManager::TaptoStart);
  type.Op("WaitforDaily", &APIManager::StartWaitforDaily);
  type.Op("OpenAds", &APIManager::OpenAds);
  type.Op("Retry", &APIManager::Retry);
  type.Op("PlayOffline", &APIManager::PlayOffline);
}
