#include "launch.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "art/art_jobs.h"
#include "data_dir.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/capture/private_files.h"
#include "platform/capture/screen_capture.h"
#include "platform/device/fake_device.h"
#include "platform/device/system_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/services/ads/ad_networks.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/local_push_service.h"
#include "platform/services/mac_address.h"
#include "platform/settings/settings.h"
#include "platform/web/curl_web.h"
#include "scenes/scene_parts.h"
#include "state/player_data.h"
#include "state/launch_state.h"

namespace fs = std::filesystem;

namespace {

DateTime LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
}

}  // namespace

std::string ResolveContentDir(const std::string& requested) {
  if (!requested.empty()) return requested;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "content";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
  return VELVETINE_CONTENT_DIR;
}

Launch::Launch(CommandLine options) : options_(std::move(options)) {}

Launch::~Launch() {
  Shutdown();
}

bool Launch::Start(std::string* error) {
  const bool headless = options_.mode == RunMode::Headless;
  // The driver's standard output carries its results; the log goes to the file and the ring only.
  if (headless) Log::SetEcho(false);
  logStart_ = Log::NextSequence();
  // A mistyped scene is caught before anything is created on disk.
  if (!FindStartScene(error)) return false;

  dataDir_ = PrepareDataDir(options_.dataDir, error);
  if (dataDir_.empty()) return false;
  if (options_.fresh && !RemoveGameFiles(dataDir_, error)) return false;
  if (!Log::OpenFile(dataDir_ + "/" + kLogFileName)) {
    *error = "cannot open the log file " + dataDir_ + "/" + kLogFileName;
    return false;
  }
  started_ = true;  // from here on Shutdown has something to undo
  if (!OpenServices(error)) return false;
  return LoadStartScene(error);
}

bool Launch::OpenServices(std::string* error) {
  const bool headless = options_.mode == RunMode::Headless;

  const std::string contentDir = ResolveContentDir(options_.contentDir);
  std::string settingsError;
  Settings settings = LoadSettings(contentDir, &settingsError);
  if (!settingsError.empty()) {
    *error = settingsError + " (give the content folder with --content-dir DIR)";
    return false;
  }
  if (!options_.configUrl.empty()) settings.configUrl = options_.configUrl;
  if (!options_.caFile.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(options_.caFile, ec) || access(options_.caFile.c_str(), R_OK) != 0) {
      *error = "cannot read the certificate file " + options_.caFile + " given with --ca-file";
      return false;
    }
    settings.caFile = options_.caFile;
  }
  Settings::Install(settings);
  // The player record's launch values include the configuration endpoint, which comes from the settings.
  ResetGameStateToLaunch();

  std::string prefsError;
  prefs_ = SqlitePreferences::OpenInDir(dataDir_, &prefsError);
  if (!prefs_) {
    *error = "cannot open the saved preferences in " + dataDir_ + ": " + prefsError;
    return false;
  }
  PlayerPrefs::Install(prefs_.get());

  // A script in the window plays with the same virtual time and fake device as the headless driver.
  if (headless || !options_.script.empty()) {
    auto fake = std::make_unique<FakeDevice>();
    fake->SetAppVersion(settings.appVersion);
    fake->SetPackageId(settings.packageId);
    fake->SetReachable(true);
    fake->SetNow(LocalNow());
    fakeDevice_ = fake.get();
    device_ = std::move(fake);
    if (headless)
      audio_ = std::make_unique<HeadlessAudio>();
    else
      audio_ = std::make_unique<SdlAudio>();
  } else {
    device_ = std::make_unique<SystemDevice>(SystemDeviceSettings{settings.appVersion, settings.packageId});
    audio_ = std::make_unique<SdlAudio>();
  }
  Device::Install(device_.get());
  AudioBackend::Install(audio_.get());

  WebOptions webOptions;
  webOptions.caFile = settings.caFile;
  webOptions.allowLoopbackHttp = options_.testLoopbackHttp;
  auto web = std::make_unique<CurlWeb>(webOptions);
  CurlWeb& curl = *web;
  web_ = std::move(web);
  Web::Install(web_.get());
  // A window launch asks for its configuration document now, while the window opens, instead of when the
  // start-up screen first runs: the answer (or the failure) is in by then, and the home screen comes a
  // frame or more sooner. A script plays its own network state (`network off`), so it asks when the game does.
  if (!headless && options_.script.empty() && Device::Current().IsReachable())
    curl.GetAhead(PlayerData::APILink.empty() ? settings.configUrl : PlayerData::APILink);
  permissions_ = std::make_unique<DesktopPermissions>();
  Permissions::Install(permissions_.get());

  // The simulated ad networks: their fill settings, then the command line over them. Headless runs wait for
  // the SDK thread every frame, so a script sees its ad events in the same frames every time.
  std::string adsError;
  AdFillSettings adFill = LoadAdFillSettings(contentDir, &adsError);
  if (!adsError.empty()) Log::Write("Ads: " + adsError + "; the ad networks fill every request");
  if (!ApplyAdFlags(options_, &adFill, error)) return false;
  ads_ = std::make_unique<AdNetworks>(adFill, &MainThreadQueue::Post, headless);
  AdNetworks::Install(ads_.get());

  // The stand-ins for the phone's analytics and game services keep their files in the data folder.
  analytics_ = std::make_unique<FileAnalytics>(dataDir_);
  Analytics::Install(analytics_.get());
  LocalGameServicesOptions services;
  services.dataDir = dataDir_;
  services.achievements = settings.achievementIds;
  services.avatarUrl = settings.playerAvatarUrl;
  services.now = [] { return Device::Current().Now().FormatUs(); };
  gameServices_ = std::make_unique<LocalGameServices>(std::move(services));
  GameServices::Install(gameServices_.get());
  push_ = std::make_unique<LocalPushService>(dataDir_);
  PushMessaging::Install(push_.get());
  mac_ = std::make_unique<SystemMacAddress>();
  MacAddressSource::Install(mac_.get());
  files_ = std::make_unique<PrivateFiles>(dataDir_);
  PrivateFiles::Install(files_.get());
  shareSheet_ = std::make_unique<DesktopShareSheet>();
  // A driven run never starts the system's file browser.
  shareSheet_->SetOpenFoldersForReal(!headless);
  ShareSheet::Install(shareSheet_.get());
  if (headless) {
    flatCapture_ = std::make_unique<FlatScreenCapture>();
    ScreenCapture::Install(flatCapture_.get());
  }
  return true;
}

bool Launch::FindStartScene(std::string* error) {
  Engine& engine = Engine::Get();
  engine.SetScenes(GameScenes());
  if (engine.Scenes().empty()) {
    *error = "the game has no scenes";
    return false;
  }
  startScene_ = 0;
  if (!options_.scene.empty()) {
    if (engine.SceneIndex(options_.scene) < 0)
      for (const SceneDef& s : TestScenes())
        if (s.name == options_.scene) {
          std::vector<SceneDef> scenes = engine.Scenes();
          scenes.push_back(s);
          engine.SetScenes(std::move(scenes));
        }
    startScene_ = engine.SceneIndex(options_.scene);
    if (startScene_ < 0) {
      std::string names;
      for (const SceneDef& s : engine.Scenes()) names += (names.empty() ? "" : ", ") + s.name;
      for (const SceneDef& s : TestScenes()) names += ", " + s.name;
      *error = "unknown scene '" + options_.scene + "' (scenes: " + names + ")";
      return false;
    }
  }
  return true;
}

bool Launch::LoadStartScene(std::string* error) {
  Engine& engine = Engine::Get();
  if (options_.mode == RunMode::Headless) HeadlessApp(Headless()).InstallHooks();
  if (!engine.LoadSceneNow(startScene_)) {
    *error = "the scene " + engine.Scenes()[startScene_].name + " could not be loaded (see " + dataDir_ +
             "/" + kLogFileName + ")";
    return false;
  }
  return true;
}

HeadlessServices Launch::Headless() const {
  HeadlessServices s;
  s.device = fakeDevice_;
  s.web = web_.get();
  s.audio = audio_.get();
  s.waitForDownloads = true;
  return s;
}

void Launch::Shutdown() {
  if (!started_) return;
  started_ = false;
  // Everything still alive gets its OnDisable / OnDestroy while the services are there, and what those
  // hooks save is committed with the rest.
  Engine::Reset();
  if (prefs_) prefs_->Commit();
  Engine::SetBackend(nullptr);
  // An item's art still being made ends before the program's statics go.
  FinishArtJobs();
  // The whole set goes at once; what it pointed at is released after.
  Services::RemoveAll();
  gameServices_.reset();
  analytics_.reset();
  web_.reset();
  permissions_.reset();
  ads_.reset();
  push_.reset();
  mac_.reset();
  flatCapture_.reset();
  shareSheet_.reset();
  // Pictures still being written are finished before this returns.
  files_.reset();
  audio_.reset();
  fakeDevice_ = nullptr;
  device_.reset();
  prefs_.reset();
  Log::CloseFile();
}
