// What the game's pictures cost, each next to its floor in the same run (run under xvfb-run):
// - the dressed frame: one frame of the dress-up scene at 540x960 (engine step, the doll in a full outfit on
//   the play panel with its interface, presented), beside the same scene drawn with flat colours and no
//   multisampling (what the rasteriser itself needs for this geometry), and beside a frame that only clears
//   and presents. Wall time per frame, and CPU time of the whole process (the software rasteriser's
//   threads included). Variants with multisampling and without back-face culling show what each costs.
// - start-up: the game binary from launch to the presented frame of its interactive home screen (a later
//   launch), and to its first presented frame on a first launch, each run paired with a run of
//   bench_floor_window, the least program that opens the same kind of window and presents one cleared
//   frame (timed to that frame); the median ratio of the pairs, and peak resident memory.
// - putting an item on: the frame of the tap for an item whose art is made in it (first put-on since it
//   came off) beside one whose art is already made.
// - memory: the peak resident memory of the game binary played by a driver script to the play panel with
//   a drawer open, beside the floor program's peak in the same run.
// Set VELVETINE_BENCH_SHOTS=DIR to keep a PNG of each dressed variant, to compare what they look like.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "art/doll_art_cache.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/ui_renderer.h"
#include "platform/backend/sdl/world/rgba_png.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/device/device.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/scene_parts.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/icons/item_icon_baker.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// How a dressed variant is drawn.
struct Look {
  int samples = SdlWindow::kAutoSamples;
  GlShading shading = GlShading::Toon;
  bool culling = true;
  const char* shot = "";  // file name of its picture under VELVETINE_BENCH_SHOTS
};

// The dress-up scene, offline, in a 540x960 window without vsync, the play panel shown alone (no popup
// over it) and the doll in a full outfit; the world and the interface renderers ready.
class DressedFrame {
 public:
  bool Open(int samples, std::string* error) {
    Settings::Reset();  // the shipped content folder (fonts, wardrobe), as a launch installs it
    SdlWindow::Options options;
    options.samples = samples;
    if (!window_.Open(options, error)) return false;
    SDL_GL_SetSwapInterval(0);
    if (!ui_.Initialize(error) || !world_.Initialize(error)) return false;
    PlayerPrefs::Install(&prefs_);
    device_.SetReachable(false);
    Device::Install(&device_);
    Web::Install(&web_);
    audio_ = std::make_unique<SdlAudio>();
    AudioBackend::Install(audio_.get());
    Engine& engine = Engine::Get();
    engine.SetScenes(GameScenes());
    if (!engine.LoadSceneNow(engine.SceneIndex("DressUpScene"))) {
      *error = "the dress-up scene does not load";
      return false;
    }
    Engine::SetBackend(&backend_);
    {
      GlPictureRenderer pictures;
      BakeItemIcons(IconDir().string(), &pictures);
    }
    for (int i = 0; i < 3; ++i) Step();
    Dress();
    for (int i = 0; i < 3; ++i) Step();
    return true;
  }

  static fs::path IconDir() {
    return fs::temp_directory_path() / ("velvetine-bench-icons-" + std::to_string(getpid()));
  }

  ~DressedFrame() {
    std::error_code ec;
    fs::remove_all(IconDir(), ec);
    Engine::Reset();
    Engine::SetBackend(nullptr);
    world_.Release();
    ui_.Release();
    Services::RemoveAll();
    audio_.reset();
    window_.Close();
  }

  void Use(const Look& look) {
    world_.Meshes().SetShading(look.shading);
    world_.Meshes().SetBackFaceCulling(look.culling);
  }
  // One frame of the game: the engine step (with its drawing), presented and finished on the GPU.
  void Step() {
    Engine::Get().Step(kFrameSeconds);
    window_.Swap();
    glFinish();
  }
  // A frame that only clears and presents.
  void Clear() {
    window_.PumpEvents();
    window_.BeginDraw();
    window_.Swap();
    glFinish();
  }
  // Draws one frame and writes it as a PNG.
  void Shoot(const std::string& path) {
    window_.BeginDraw();
    GameViewport vp = window_.Viewport();
    world_.Draw(vp.width, vp.height);
    ui_.Draw(vp);
    std::vector<uint8_t> rgba(size_t(vp.width) * vp.height * 4), flipped(rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const size_t row = size_t(vp.width) * 4;
    for (int y = 0; y < vp.height; ++y)
      std::copy_n(&rgba[size_t(vp.height - 1 - y) * row], row, &flipped[size_t(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    WriteRgbaPng(path, vp.width, vp.height, flipped);
    window_.Swap();
  }
  int Samples() const { return window_.Samples(); }
  // The dress-up scene's doll controller and one of its category holders.
  static FemaleModalController* Controller() {
    GameObject* world = Engine::Get().FindRoot("World");
    GameObject* doll = world ? world->FindChild("Doll") : nullptr;
    return doll ? doll->GetComponent<FemaleModalController>() : nullptr;
  }
  static ChangeItem* Holder(WardrobeCategory category) {
    DressUpParts parts;
    parts.world = Engine::Get().FindRoot("World");
    parts.doll = parts.world ? parts.world->FindChild("Doll") : nullptr;
    GameObject* holder = parts.doll ? FindCategoryHolder(parts, category) : nullptr;
    return holder ? holder->GetComponent<ChangeItem>() : nullptr;
  }
  const WorldRenderer& World() const { return world_; }
  const UiRenderer& Ui() const { return ui_; }

 private:
  void Dress() {
    Engine& engine = Engine::Get();
    GameObject* canvas = engine.FindRoot("Canvas");
    if (GameObject* screens = canvas ? canvas->FindChild("Screens") : nullptr)
      for (const auto& screen : screens->Children()) screen->SetActive(screen->name == "PlayPanel");
    DressUpParts parts;
    parts.world = engine.FindRoot("World");
    parts.doll = parts.world ? parts.world->FindChild("Doll") : nullptr;
    auto* doll = parts.doll ? parts.doll->GetComponent<FemaleModalController>() : nullptr;
    if (!doll) return;
    doll->Change_Tops(1);
    doll->Change_Bottom(2);
    doll->Change_Hairs(6);
    doll->Change_Shoes(2);
    doll->Change_Goggles(1);
    for (WardrobeCategory c :
         {WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace, WardrobeCategory::Bg})
      if (GameObject* holder = FindCategoryHolder(parts, c)) {
        holder->SetActive(true);
        holder->GetComponent<ChangeItem>()->Change(1);
      }
  }

  SdlWindow window_;
  UiRenderer ui_;
  WorldRenderer world_;
  MemoryPreferences prefs_;
  FakeDevice device_;
  FakeWeb web_;
  std::unique_ptr<SdlAudio> audio_;
  // The window's events and its drawing, in the engine's frame.
  class Backend : public FrameBackend {
   public:
    explicit Backend(DressedFrame& frame) : frame_(frame) {}
    void PollEvents() override { frame_.window_.PumpEvents(); }
    void Render() override {
      frame_.window_.BeginDraw();
      GameViewport vp = frame_.window_.Viewport();
      frame_.world_.Draw(vp.width, vp.height);
      frame_.ui_.Draw(vp);
    }

   private:
    DressedFrame& frame_;
  } backend_{*this};
};

// The scene in a window of `samples`; made again when another sample count is asked for.
// Closed by main before the program's statics go, since closing it removes the services it installed.
std::unique_ptr<DressedFrame> openScene;

DressedFrame* Scene(benchmark::State& state, int samples, bool fresh = false) {
  std::unique_ptr<DressedFrame>& frame = openScene;
  static int openSamples = -2;
  static std::string error;
  if (!frame || openSamples != samples || fresh) {
    Log::SetEcho(false);
    frame.reset();
    frame = std::make_unique<DressedFrame>();
    error.clear();
    if (!frame->Open(samples, &error)) frame.reset();
    openSamples = samples;
  }
  if (!frame) state.SkipWithError(("no window to draw in (run under xvfb-run): " + error).c_str());
  return frame.get();
}

void Dressed(benchmark::State& state, const Look& look) {
  // Pictures to compare are taken from a freshly loaded scene, so the doll stands in the same pose in each.
  const char* shots = std::getenv("VELVETINE_BENCH_SHOTS");
  DressedFrame* frame = Scene(state, look.samples, shots && *look.shot);
  if (!frame) return;
  frame->Use(look);
  if (shots && *look.shot) frame->Shoot((fs::path(shots) / look.shot).string());
  for (auto _ : state) frame->Step();
  state.counters["samples"] = frame->Samples();
  state.counters["mesh_draws"] = frame->World().LastStats().opaque + frame->World().LastStats().transparent;
  state.counters["ui_draw_calls"] = frame->Ui().DrawCalls();
  state.counters["peak_rss_mib"] = PeakRssMiB();
}

// The game as it draws on this machine (multisampling only on a GPU, closed surfaces culled, toon look).
void BM_DressedFrame(benchmark::State& state) {
  Dressed(state, {SdlWindow::kAutoSamples, GlShading::Toon, true, "dressed.png"});
}
// Its floor: the same scene and geometry in flat colours, without multisampling.
void BM_DressedFrameFlatFloor(benchmark::State& state) {
  Dressed(state, {0, GlShading::Flat, true, "flat_floor.png"});
}
// What the choices cost: without culling, and with 4x multisampling (the look of a GPU).
void BM_DressedFrameNoCulling(benchmark::State& state) {
  Dressed(state, {SdlWindow::kAutoSamples, GlShading::Toon, false, "no_culling.png"});
}
void BM_DressedFrame4xMultisampledNoCulling(benchmark::State& state) {
  Dressed(state, {4, GlShading::Toon, false, "msaa4_no_culling.png"});
}
void BM_ClearAndPresentOnly(benchmark::State& state) {
  DressedFrame* frame = Scene(state, SdlWindow::kAutoSamples);
  if (!frame) return;
  for (auto _ : state) frame->Clear();
}
// Dressed and its floor one after the other, then the variants (each reopens its window).
BENCHMARK(BM_DressedFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrameNoCulling)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ClearAndPresentOnly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrameFlatFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrame4xMultisampledNoCulling)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// --- Putting an item on: the frame of the tap ---

// The frame in which an item is put on (the holder switched, the engine step with its drawing, presented),
// going through the category's items in turn. When `made`, every item's art is held beforehand, so the
// frame only shows it (after the first round, which uploads each once); otherwise each item is put on for
// the first time since it was taken off, so its meshes and pictures are made in that frame.
void PutOn(benchmark::State& state, WardrobeCategory category, bool made) {
  DressedFrame* frame = Scene(state, SdlWindow::kAutoSamples, true);
  if (!frame) return;
  ChangeItem* holder = DressedFrame::Holder(category);
  DollArtCache& art = DollArtCache::Shared();
  const int count = static_cast<int>(art.Catalogue().Items(category).size());
  if (!holder || count < 2) {
    state.SkipWithError("no holder with items to put on");
    return;
  }
  holder->GetGameObject()->SetActive(true);
  if (made) {
    for (int i = 0; i < count; ++i) art.Hold(category, i);
    // Each shown once, so the timed frames do not upload.
    for (int i = 0; i < count; ++i) {
      holder->Change(i);
      frame->Step();
    }
  }
  int next = 0;
  double worstMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    holder->Change(next);
    frame->Step();
    worstMs = std::max(
        worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    next = (next + 1) % count;
  }
  state.counters["worst_ms"] = worstMs;
  if (made)
    for (int i = 0; i < count; ++i) art.LetGo(category, i);
}

void BM_PutOnDressFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, false);
}
void BM_PutOnDressAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, true);
}
void BM_PutOnBackgroundFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, false);
}
void BM_PutOnBackgroundAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, true);
}
BENCHMARK(BM_PutOnDressFirstTime)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnDressAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundFirstTime)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

// --- Start-up: the real binary against the floor program ---

struct RunResult {
  double wallMs = 0;   // spawn to exit
  double markMs = -1;  // spawn to the line `mark` on its standard output, -1 without one
  double peakRssMiB = 0;
  int status = -1;
};

// Runs `args` to its end: wall time from spawn to exit, from spawn to the first line reading `mark` on
// its standard output (the programs say there when a frame they wait for has been presented), and its peak
// resident memory. With `stopAtMark`, the program is asked to close (SIGTERM, as a window manager would)
// once the mark is seen.
RunResult Run(const std::vector<std::string>& args, const std::string& mark = "", bool stopAtMark = false) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunResult result;
  auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  };
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  close(out[1]);
  if (spawned) {
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (result.markMs < 0 && !mark.empty() && line == mark) {
        result.markMs = since(start);
        if (stopAtMark) kill(pid, SIGTERM);
      }
      line.clear();
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.wallMs = since(start);
    result.peakRssMiB = usage.ru_maxrss / 1024.0;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The game's own figure from its log ("Start-up to home screen: N ms"), or -1.
double LoggedMs(const fs::path& log, const std::string& what) {
  std::ifstream in(log);
  std::string line;
  const std::regex pattern(what + R"(: (\d+) ms)");
  std::smatch m;
  double found = -1;
  while (std::getline(in, line))
    if (std::regex_search(line, m, pattern)) found = std::stod(m[1]);
  return found;
}

fs::path BenchDir(const char* name) {
  return fs::temp_directory_path() /
         (std::string("velvetine-bench-") + name + "-" + std::to_string(getpid()));
}

// The configuration host is a closed local port: the download fails at once and the game goes on offline,
// as it does without a network, and nothing outside is contacted.
std::vector<std::string> GameArgs(const fs::path& dir) {
  return {VELVETINE_BINARY, "--data-dir", dir.string(), "--config-url", "https://127.0.0.1:9/config.json"};
}

void Report(benchmark::State& state, const std::vector<RunResult>& runs, double loggedMs) {
  double rss = 0;
  for (const RunResult& r : runs) rss = std::max(rss, r.peakRssMiB);
  state.counters["peak_rss_mib"] = rss;
  if (loggedMs >= 0) state.counters["logged_ms"] = loggedMs;
}

constexpr const char* kFirstFrameShown = "First frame shown";
constexpr const char* kHomeScreenShown = "Home screen shown";

// The floor program to its presented frame: the time the ratios below divide by.
RunResult RunFloor() {
  return Run({VELVETINE_FLOOR_BINARY}, kFirstFrameShown);
}

// Each iteration runs the floor program and then the game, so both meet the same load on the machine;
// the iteration's time is the game's, and the counters give the medians of the floor's times, of the
// game's times to its exit, and of the ratios of each pair.
struct PairedRuns {
  std::vector<RunResult> game;
  std::vector<double> floorMs, exitMs, ratios;

  bool Add(benchmark::State& state, const RunResult& floor, const RunResult& run) {
    if (floor.status != 0 || floor.markMs < 0) {
      state.SkipWithError("the floor program did not show its frame (no display? run under xvfb-run)");
      return false;
    }
    game.push_back(run);
    floorMs.push_back(floor.markMs);
    exitMs.push_back(run.wallMs);
    ratios.push_back(run.markMs / floor.markMs);
    state.SetIterationTime(run.markMs / 1000.0);
    return true;
  }
  void Report(benchmark::State& state, double loggedMs) const {
    ::Report(state, game, loggedMs);
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["to_exit_ms"] = Median(exitMs);
    state.counters["ratio_to_floor"] = Median(ratios);
  }
};

void BM_StartUpFloorWindow(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<RunResult> runs;
  for (auto _ : state) {
    runs.push_back(RunFloor());
    if (runs.back().status != 0 || runs.back().markMs < 0) {
      state.SkipWithError("the floor program did not run (no display? run under xvfb-run)");
      break;
    }
    state.SetIterationTime(runs.back().markMs / 1000.0);
  }
  Report(state, runs, -1);
}

// A later launch: the icons and everything else the first launch kept are there; timed from the launch to
// the presented frame that shows the home screen, which from that frame on takes the player's taps (the
// start-up sequence has ended). The game closes after it; its time to exit is a counter.
void BM_StartUpLaterLaunchToHome(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("later");
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::vector<std::string> args = GameArgs(dir);
  args.push_back("--until-home");
  // The first launch, not timed: it fills the caches a later launch finds.
  if (Run(args).status != 0) state.SkipWithError("the game did not reach its home screen");
  PairedRuns pairs;
  for (auto _ : state) {
    const RunResult floor = RunFloor();
    const RunResult run = Run(args, kHomeScreenShown);
    if (run.status != 0 || run.markMs < 0) {
      state.SkipWithError("the game did not reach its home screen");
      break;
    }
    if (!pairs.Add(state, floor, run)) break;
  }
  pairs.Report(state, LoggedMs(dir / "velvetine.log", "Start-up to home screen"));
  fs::remove_all(dir, ec);
}

// A first launch (nothing saved, nothing cached): timed from the launch to its first presented frame, the
// splash; the game is then asked to close, its icons half made.
void BM_StartUpFirstLaunchToSplash(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("first");
  std::error_code ec;
  PairedRuns pairs;
  double logged = -1;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir, ec);
    state.ResumeTiming();
    std::vector<std::string> args = GameArgs(dir);
    args.push_back("--until-home");
    const RunResult floor = RunFloor();
    const RunResult run = Run(args, kFirstFrameShown, /*stopAtMark=*/true);
    if (run.status != 0 || run.markMs < 0) {
      state.SkipWithError("the game did not draw its first frame");
      break;
    }
    if (!pairs.Add(state, floor, run)) break;
    logged = LoggedMs(dir / "velvetine.log", "Start-up to first frame");
  }
  pairs.Report(state, logged);
  fs::remove_all(dir, ec);
}

// --- Peak memory on the play panel: the real binary against the floor program ---

// A player's path in the window, in the driver's frame-for-frame time: home, Play, doll choice, the level
// map, level 0 of category 0 on the play panel, a dress put on, the shoes drawer opened and a pair worn.
constexpr const char* kDrawerScript = R"(network off
wait 1.6
call APIManager.PlayOffline
wait 0.1
tap APIManager.HomeScreen/PlayButton
tap DollSelection.DollSelectPenal/GoOnButton
wait 0.5
tap /Canvas/Screens/LevelPanel/LevelCarousel/Pages/Category0
expect /Canvas/Screens/PlayPanel.shown == true
wait 0.5
tap PlayPanel.inst/Drawer/Inventory/DressupBottom/Inventory_Dress/Items/Content/Item_1
tap PlayPanel.inst/Drawer/CategoryRow/Content/DressupTools/Tool_Shoes
wait 0.5
tap PlayPanel.inst/Drawer/Inventory/DressupBottom/Inventory_Shoes/Items/Content/Item_0
expect /Canvas/Screens/PlayPanel.shown == true
wait 0.5
)";

// Peak resident memory of a later launch played to the play panel with a drawer open and items worn
// (the interstitial that the level start asks for does not fill, so nothing covers the panel), beside the
// floor program's peak measured in the same run. Reported in MiB; the time is the run's wall time.
void BM_PeakMemoryPlayPanelDrawerOpen(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("memory");
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const fs::path script = dir / "drawer.vts";
  std::ofstream(script) << kDrawerScript;
  std::vector<std::string> args = GameArgs(dir);
  // The first launch, not measured: it bakes the icons a later launch finds.
  std::vector<std::string> first = args;
  first.push_back("--until-home");
  if (Run(first).status != 0) state.SkipWithError("the game did not reach its home screen");
  args.insert(args.end(), {"--ads-fill", "admob.interstitial=fail,facebook.interstitial=fail", "--script",
                           script.string()});
  std::vector<RunResult> runs, floors;
  for (auto _ : state) {
    floors.push_back(Run({VELVETINE_FLOOR_BINARY}));
    runs.push_back(Run(args));
    if (runs.back().status != 0 || floors.back().status != 0) {
      state.SkipWithError("the game did not play its way to the drawer (or the floor did not run)");
      break;
    }
    state.SetIterationTime(runs.back().wallMs / 1000.0);
  }
  double rss = 0, floor = 0;
  for (const RunResult& r : runs) rss = std::max(rss, r.peakRssMiB);
  for (const RunResult& r : floors) floor = std::max(floor, r.peakRssMiB);
  state.counters["peak_rss_mib"] = rss;
  state.counters["floor_peak_rss_mib"] = floor;
  if (floor > 0) state.counters["ratio_to_floor"] = rss / floor;
  fs::remove_all(dir, ec);
}

BENCHMARK(BM_StartUpFloorWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpLaterLaunchToHome)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFirstLaunchToSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryPlayPanelDrawerOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  openScene.reset();
  benchmark::Shutdown();
  return 0;
}
