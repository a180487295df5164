// The dress-up scene in a real 540x960 window for the frame and put-on benchmarks: offline, without vsync,
// the play panel shown alone (no popup over it) and the doll in a full outfit.
#pragma once

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/scene_parts.h"
#include "state/stored_keys.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/icons/item_icon_baker.h"

namespace bench {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// How a dressed variant is drawn.
struct Look {
  int samples = SdlWindow::kAutoSamples;
  GlShading shading = GlShading::Toon;
  bool culling = true;
  const char* shot = "";  // file name of its picture under VELVETINE_BENCH_SHOTS
};

// The scene with the world and the interface renderers ready.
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
    // A player who has been through the tutorial: no hint dims the panel being measured.
    for (TextKey step :
         {Keys::MainTutorial(), Keys::HomeTutorial(), Keys::LevelTutorial(), Keys::PlayTutorial()})
      step.Set("true");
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
    // Items put on have their art made on background threads: all of it in before anything is measured.
    DollArtCache::Shared().FinishWaitingArt();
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

// The open scene in a window of `samples`; made again when another sample count (or `fresh`) is asked for.
// Skips the benchmark, and gives null, when no window can be opened.
DressedFrame* Scene(benchmark::State& state, int samples, bool fresh = false);
// Closes the open scene: main calls it before the program's statics go, since closing it removes the
// services it installed.
void CloseScene();

}  // namespace bench
