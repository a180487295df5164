// What a frame of the dress-up scene costs in the window at 540x960 (engine step, the doll fully dressed
// on the play panel with its interface, presented), next to a frame that only clears and presents; and how
// long the game takes from process start to its first drawn frame, with the item icons generated (cold
// cache) and loaded from the cache (warm). Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/icons/icon_baker.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/ui_renderer.h"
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
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/scene_parts.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The dress-up scene, offline, in a 540x960 window without vsync, the play panel open and the doll in a
// full outfit; the world and the interface renderers ready.
class DressedFrame {
 public:
  bool Open(std::string* error) {
    if (!window_.Open({}, error)) return false;
    SDL_GL_SetSwapInterval(0);
    if (!ui_.Initialize(error) || !world_.Initialize(error)) return false;
    PlayerPrefs::Install(&prefs_);
    device_.SetReachable(false);
    Device::Install(&device_);
    Web::Install(&web_);
    AudioBackend::Install(&audio_);
    Engine& engine = Engine::Get();
    engine.SetScenes(GameScenes());
    if (!engine.LoadSceneNow(engine.SceneIndex("DressUpScene"))) {
      *error = "the dress-up scene does not load";
      return false;
    }
    Engine::SetBackend(&backend_);
    BakeItemIcons(
        (fs::temp_directory_path() / ("velvetine-bench-icons-" + std::to_string(getpid()))).string());
    Dress();
    for (int i = 0; i < 3; ++i) Step();
    return true;
  }

  ~DressedFrame() {
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("velvetine-bench-icons-" + std::to_string(getpid())), ec);
    Engine::Reset();
    Engine::SetBackend(nullptr);
    world_.Release();
    ui_.Release();
    Services::RemoveAll();
  }

  // One frame of the game: the engine step (with its drawing), presented and finished on the GPU.
  void Step() {
    Engine::Get().Step(kFrameSeconds);
    window_.Swap();
    glFinish();
  }
  // The world pass alone: cleared, the doll and her background drawn, presented.
  void WorldOnly() {
    window_.PumpEvents();
    window_.BeginDraw();
    GameViewport vp = window_.Viewport();
    world_.Draw(vp.width, vp.height);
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
  HeadlessAudio audio_;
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

DressedFrame* Shared(benchmark::State& state) {
  static std::unique_ptr<DressedFrame> frame;
  static std::string error;
  if (!frame && error.empty()) {
    Log::SetEcho(false);
    frame = std::make_unique<DressedFrame>();
    if (!frame->Open(&error)) frame.reset();
  }
  if (!frame) state.SkipWithError(("no window to draw in (run under xvfb-run): " + error).c_str());
  return frame.get();
}

void BM_FrameDressedDollWithInterface(benchmark::State& state) {
  DressedFrame* frame = Shared(state);
  if (!frame) return;
  for (auto _ : state) frame->Step();
  state.counters["mesh_draws"] = frame->World().LastStats().opaque + frame->World().LastStats().transparent;
  state.counters["ui_draw_calls"] = frame->Ui().DrawCalls();
  state.counters["uploads"] = double(frame->World().UploadCount());
}
BENCHMARK(BM_FrameDressedDollWithInterface)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameWorldPassOnly(benchmark::State& state) {
  DressedFrame* frame = Shared(state);
  if (!frame) return;
  for (auto _ : state) frame->WorldOnly();
}
BENCHMARK(BM_FrameWorldPassOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameClearAndPresentOnly(benchmark::State& state) {
  DressedFrame* frame = Shared(state);
  if (!frame) return;
  for (auto _ : state) frame->Clear();
}
BENCHMARK(BM_FrameClearAndPresentOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Runs the game binary for one drawn frame and reads its start-up line from the log.
bool TimedStart(const std::string& dataDir, double* startMs, double* iconMs, std::string* error) {
  const std::string log = dataDir + "/velvetine.log";
  std::error_code ec;
  fs::remove(log, ec);
  const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + VELVETINE_BINARY + "' --data-dir '" +
                              dataDir + "' --scene DressUpScene --screenshot '" + dataDir +
                              "/first.png' --frames 1 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    *error = "the game did not run: " + command;
    return false;
  }
  std::ifstream in(log);
  std::string line;
  const std::regex pattern(R"(Start-up to first frame: (\d+) ms \(icons (\d+) ms\))");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, pattern)) {
      *startMs = std::stod(m[1]);
      *iconMs = std::stod(m[2]);
      return true;
    }
  *error = "no start-up line in " + log;
  return false;
}

void StartUp(benchmark::State& state, bool warm) {
  const fs::path dir = fs::temp_directory_path() / ("velvetine-bench-start-" + std::to_string(getpid()));
  std::error_code ec;
  double start = 0, icons = 0, iconTotal = 0;
  std::string error;
  if (warm && !TimedStart(dir.string(), &start, &icons, &error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!warm) fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (!TimedStart(dir.string(), &start, &icons, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(start / 1000.0);
    iconTotal += icons;
  }
  state.counters["icons_ms"] = benchmark::Counter(iconTotal, benchmark::Counter::kAvgIterations);
  fs::remove_all(dir, ec);
}

void BM_StartUpToFirstFrameColdIconCache(benchmark::State& state) {
  StartUp(state, false);
}
BENCHMARK(BM_StartUpToFirstFrameColdIconCache)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrameWarmIconCache(benchmark::State& state) {
  StartUp(state, true);
}
BENCHMARK(BM_StartUpToFirstFrameWarmIconCache)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
