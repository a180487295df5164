#include "run_modes.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "art/doll_art_cache.h"
#include "config/api_manager.h"
#include "data_dir.h"
#include "launch.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/backend/sdl/gl/gl_program_cache.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/log/log.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "state/player_data.h"
#include "wardrobe/art_stand_ins.h"
#include "wardrobe/icons/item_icon_bake_job.h"

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are set up, before main: the start of the run as the player sees it.
const Clock::time_point kProcessStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Milliseconds(double ms) {
  return static_cast<int>(ms + 0.5);
}

// Starts baking the item icons over the coming frames, into the data folder's icon cache.
void StartIconBaking(const std::string& dataDir, PictureRenderer* renderer) {
  if (dataDir.empty()) {
    Log::Write("Item icons are not baked: the data folder is not available");
    return;
  }
  ItemIconBakeJob::Start(dataDir + "/icons", renderer);
}

// The home screen is up and answers the player: the start-up sequence has ended.
bool HomeScreenInteractive() {
  return APIManager::Instance && APIManager::Instance->CurrentStage() == APIManager::Stage::Started;
}

int StartFailed(const std::string& error) {
  std::cerr << "velvetine: " << error << std::endl;
  return 2;
}

}  // namespace

int RunHeadless(const CommandLine& options) {
  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) return StartFailed("cannot read the script " + options.script);
    script = &file;
  }
  Launch launch(options);
  std::string error;
  if (!launch.Start(&error)) return StartFailed(error);
  HeadlessApp app(launch.Headless());
  int status = app.RunScript(*script, std::cout, launch.LogStart(), /*summary=*/true);
  std::cout.flush();
  launch.Shutdown();
  return status;
}

int RunWindow(const CommandLine& options) {
  if (!DisplayAvailable())
    return StartFailed(
        "no display to open a window on (DISPLAY / WAYLAND_DISPLAY are not set); "
        "without a window: velvetine --headless --script FILE");
  Launch launch(options);
  std::string error;
  if (!launch.Start(&error)) return StartFailed(error);
  // The folder Launch::Start has just prepared (the same answer for the same request).
  const std::string dataDir = PrepareDataDir(options.dataDir, &error);
  // A later launch has no icons to draw: its wardrobe is prepared now, and the chosen doll's meshes and
  // face picture, and the art of what she wears when the dress-up scene loads, are made on another thread
  // while the window opens. Nothing else touches the art until the window is ready, where that thread is
  // joined (or, on an early failure, when it goes out of scope).
  std::jthread dollArt;
  if (!dataDir.empty() && ItemIconBakeJob::PrepareWardrobeIfIconsCached(dataDir + "/icons"))
    dollArt = std::jthread([doll = PlayerData::Selected_Doll] {
      DollArtCache& art = DollArtCache::Shared();
      art.Doll(doll);
      for (const auto& [category, index] : kItemArtWornWhenLoaded) art.MakeItemArtAhead(category, index);
    });
  WindowOptions window;
  window.screenshotPath = options.screenshotPath;
  window.frames = options.frames;
  auto world = std::make_unique<WorldRenderer>();
  auto pictures = std::make_unique<GlPictureRenderer>();
  window.onGlReady = [&] {
    if (dollArt.joinable()) dollArt.join();
    std::string glError;
    if (!world->Initialize(&glError)) {
      Log::Write("The doll cannot be drawn: " + glError);
      return false;
    }
    StartIconBaking(dataDir, pictures.get());
    return true;
  };
  window.drawWorld = [&](int width, int height) { world->Draw(width, height); };
  window.worldSignature = [&](int width, int height) { return world->Signature(width, height); };
  // Start-up timing (--until-home) also marks on standard output the moments the first frame and the
  // home screen have been presented, so a benchmark can time them from the launch it made.
  window.onFirstFrame = [&] {
    Log::Write("Start-up to first frame: " + std::to_string(Milliseconds(MillisecondsSince(kProcessStart))) +
               " ms");
    if (options.untilHome) std::cout << "First frame shown" << std::endl;
  };
  bool homeLogged = false;
  window.afterFrame = [&] {
    if (homeLogged || !HomeScreenInteractive()) return true;
    homeLogged = true;
    Log::Write("Start-up to home screen: " + std::to_string(Milliseconds(MillisecondsSince(kProcessStart))) +
               " ms");
    if (options.untilHome) std::cout << "Home screen shown" << std::endl;
    return !options.untilHome;
  };
  window.onGlClosing = [&] {
    ItemIconBakeJob::Cancel();
    pictures->Release();
    world->Release();
  };
  // A script plays in the window with the headless driver's virtual time, frame for frame.
  std::ifstream scriptFile;
  std::istream* script = &std::cin;
  if (!options.script.empty()) {
    if (options.script != "-") {
      scriptFile.open(options.script);
      if (!scriptFile) {
        if (dollArt.joinable()) dollArt.join();
        launch.Shutdown();
        return StartFailed("cannot read the script " + options.script);
      }
      script = &scriptFile;
    }
    window.script = [&](const WindowFrames& frames) {
      DriverOptions driverOptions;
      driverOptions.device = launch.Headless().device;
      driverOptions.logSince = launch.LogStart();
      driverOptions.frameSeconds = HeadlessApp::kFrameSeconds;
      driverOptions.step = [&frames](float seconds) {
        FinishDownloads(Web::Current());
        frames.step(seconds);
      };
      driverOptions.screenshot = frames.screenshot;
      driverOptions.finishLateArt = [] { ArtStandIns::FinishWaitingArt(); };
      ScriptDriver driver(std::cout, driverOptions);
      const int status = driver.Run(*script);
      if (status == 0) std::cout << driver.Summary() << std::endl;
      std::cout.flush();
      return status;
    };
  }
  // The window backend logs (to standard error too) why a window run failed.
  // Shader programs built at this launch are loaded from their binaries at the next.
  if (!dataDir.empty()) GlProgramCache::SetShared(dataDir + "/programs");
  int status = RunWindowed(window);
  GlProgramCache::SetShared("");
  // A window that never opened never joined the doll's thread: it ends before the services go.
  if (dollArt.joinable()) dollArt.join();
  launch.Shutdown();
  return status;
}
