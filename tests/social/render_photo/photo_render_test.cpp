// The photograph for real, in the game window under Xvfb: the captured PNG shows the doll and none of the
// play panel's controls, and the share panel shows that picture. With VELVETINE_REVIEW_DIR set, the
// pictures of the screens this part adds (tutorial steps, share panel, log viewer) are written there too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/tutorial/tutorial.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/capture/private_files.h"
#include "platform/capture/screen_capture.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/services/log_viewer.h"
#include "platform/ui/image.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/dress_up_scene.h"
#include "social/share_panel.h"
#include "social/test.h"
#include "support/game_state_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs a routine inside the window's frames.
class Director : public Component {
 public:
  std::function<Routine(Director&)> script;
  bool finished = false;
  void Start() override {
    if (script) StartCoroutine(script(*this));
  }
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Pixels FromPicture(const Picture& p) {
  return {p.width, p.height, p.rgba};
}

Pixels LoadPng(const std::string& path) {
  Pixels out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4, &out.rgba[static_cast<size_t>(y) * rgba->w * 4]);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return out;
}

// Fraction of pixels in the canvas box (centre, size in 1080 x 1920 units) where a and b differ by more
// than `threshold` in some channel.
double Changed(const Pixels& a, const Pixels& b, glm::vec2 centre, glm::vec2 size, int threshold = 40) {
  const float s = a.width / 1080.0f;
  const int x0 = static_cast<int>(a.width / 2.0f + (centre.x - size.x / 2) * s);
  const int x1 = static_cast<int>(a.width / 2.0f + (centre.x + size.x / 2) * s);
  const int y0 = static_cast<int>(a.height / 2.0f - (centre.y + size.y / 2) * s);
  const int y1 = static_cast<int>(a.height / 2.0f - (centre.y - size.y / 2) * s);
  long changed = 0, count = 0;
  for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x) {
      const uint8_t *p = a.At(x, y), *q = b.At(x, y);
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(q[k])));
      changed += worst > threshold;
      ++count;
    }
  return count ? double(changed) / count : 0;
}

class PhotoRenderTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    if (SDL_getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    std::string pattern = (fs::temp_directory_path() / "velvetine-photo-render-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Web::Install(&web_);
    AudioBackend::Install(&audio_);
    files_ = std::make_unique<PrivateFiles>(dir_);
    PrivateFiles::Install(files_.get());
    sheet_.SetOpenFoldersForReal(false);
    ShareSheet::Install(&sheet_);
    Dev().SetReachable(false);
    Dev().SetNow(*DateTime::ParseUs("12/17/2024 5:35:07 PM"));
    Engine::Get().SetScenes({DressUpSceneDef()});
    ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
    Frame();
    canvas_ = Engine::Get().FindRoot("Canvas");
    screens_ = canvas_->FindChild("Screens");
    doll_ = Engine::Get().FindRoot("World")->FindChild("Doll");
    ASSERT_NE(doll_, nullptr);
  }
  void TearDown() override {
    GameStateTest::TearDown();
    ShareSheet::Install(nullptr);
    PrivateFiles::Install(nullptr);
    files_.reset();
    AudioBackend::Install(nullptr);
    Web::Install(nullptr);
    SDL_Quit();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Only `name` of the screens shown (and the holders of the social part, which draw nothing themselves).
  void ShowOnly(const std::string& name) {
    for (const auto& screen : screens_->Children())
      screen->SetActive(screen->name == name || screen->name == "SharePanel");
  }
  template <class T>
  T* Find() {
    for (Component* c : Engine::Get().FindComponents(typeid(T))) return static_cast<T*>(c);
    return nullptr;
  }

  // Runs the window for `frames` frames, drawing the doll, with `script` running inside; the last frame is
  // written to `shot` when given.
  int RunWindow(int frames, std::function<Routine(Director&)> script = nullptr,
                const std::string& shot = "") {
    auto* director = GameObject::Create("Director")->AddComponent<Director>();
    director->script = std::move(script);
    WindowOptions options;
    options.frames = frames;
    options.screenshotPath = shot;
    WorldRenderer world;
    options.onGlReady = [&] { return world.Initialize(nullptr); };
    options.drawWorld = [&](int w, int h) { world.Draw(w, h); };
    options.onGlClosing = [&] { world.Release(); };
    const int status = RunWindowed(options);
    Engine::Get().Destroy(director->GetGameObject());
    return status;
  }

  // Writes a picture of the screen as it is now for people to look at, when asked to.
  void Review(const std::string& name, int frames = 30) {
    const char* reviewDir = std::getenv("VELVETINE_REVIEW_DIR");
    if (!reviewDir) return;
    fs::create_directories(reviewDir);
    EXPECT_EQ(RunWindow(frames, nullptr, std::string(reviewDir) + "/" + name + ".png"), 0);
  }

  std::string dir_;
  FakeWeb web_;
  HeadlessAudio audio_;
  std::unique_ptr<PrivateFiles> files_;
  DesktopShareSheet sheet_;
  GameObject* canvas_ = nullptr;
  GameObject* screens_ = nullptr;
  GameObject* doll_ = nullptr;
};

TEST_F(PhotoRenderTest, ThePhotographShowsTheDollWithoutThePlayPanelsControls) {
  ShowOnly("PlayPanel");
  GameObject* playPanel = screens_->FindChild("PlayPanel");
  if (GameObject* tutor = playPanel->FindChild("PlayPanelTutor1")) tutor->SetActive(false);
  if (GameObject* capture = playPanel->FindChild("Capture")) capture->SetActive(true);
  ::Test* test = Find<::Test>();
  SharePanel* share = Find<SharePanel>();
  ASSERT_NE(test, nullptr);
  ASSERT_NE(share, nullptr);

  std::shared_ptr<Picture> withPanels, withoutDoll;
  GameObject* doll = doll_;
  const std::string shareShot = dir_ + "/share-panel.png";
  const int status = RunWindow(
      240,
      [&](Director& d) -> Routine {
        co_await Wait(0.2);
        co_await EndOfFrame();
        std::string error;
        withPanels = ScreenCapture::Find()->ReadFrame(&error);
        test->Screenshot(false);
        co_await WaitUntil([test] { return test->ScreenshotSaved(); });
        // The bare room: no doll and no play panel, to tell both from the background.
        doll->SetActive(false);
        playPanel->SetActive(false);
        co_await NextFrame();
        co_await EndOfFrame();
        withoutDoll = ScreenCapture::Find()->ReadFrame(&error);
        doll->SetActive(true);
        playPanel->SetActive(true);
        test->Screenshot(true);
        co_await WaitUntil([share] { return share->picture && share->picture->sprite != nullptr; });
        d.finished = true;
      },
      shareShot);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(withPanels && withoutDoll);

  const Pixels photo = LoadPng(dir_ + "/17-12-2024_17:35:07_screenshot.png");
  ASSERT_GT(photo.width, 0) << IMG_GetError();
  ASSERT_EQ(photo.width, withPanels->width);
  ASSERT_EQ(photo.height, withPanels->height);
  EXPECT_EQ(photo.width * 16, photo.height * 9);
  const Pixels shown = FromPicture(*withPanels), bare = FromPicture(*withoutDoll);

  // The doll is in it: her body differs from the room without her, and she is the doll the player saw (she
  // breathes a little between the two frames).
  // Her head: dark hair and face against the pale wall.
  const glm::vec2 torso{125, 700}, torsoSize{100, 130};
  EXPECT_GT(Changed(photo, bare, torso, torsoSize), 0.5);
  EXPECT_LT(Changed(photo, shown, torso, torsoSize), 0.2);
  // None of the play panel's controls: the drawer at the bottom, the exit control and the Capture control
  // are gone, and where they were the picture shows what lies behind them.
  EXPECT_GT(Changed(photo, shown, {0, -760}, {1000, 300}), 0.3) << "the drawer";
  EXPECT_GT(Changed(photo, shown, {-430, 740}, {180, 90}), 0.3) << "the exit control";
  EXPECT_LT(Changed(photo, bare, {-430, 740}, {180, 90}), 0.05);
  EXPECT_LT(Changed(photo, bare, {0, -760}, {1000, 300}), 0.05);

  // The share panel shows that picture, and the panels were back for it.
  EXPECT_TRUE(playPanel->FindChild("ExitButton")->IsActiveSelf());
  EXPECT_EQ(share->shown.file, test->screenShotPath);
  const Pixels sheet = LoadPng(shareShot);
  ASSERT_GT(sheet.width, 0);
  EXPECT_GT(Changed(sheet, shown, {0, 245}, {470, 836}), 0.3) << "the sheet lies over the play panel";
  if (const char* reviewDir = std::getenv("VELVETINE_REVIEW_DIR")) {
    fs::create_directories(reviewDir);
    fs::copy_file(shareShot, std::string(reviewDir) + "/share-panel.png",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(dir_ + "/17-12-2024_17:35:07_screenshot.png", std::string(reviewDir) + "/photograph.png",
                  fs::copy_options::overwrite_existing);
  }
}

// Pictures for people to look at; runs only when VELVETINE_REVIEW_DIR names a folder.
TEST_F(PhotoRenderTest, ReviewPictures) {
  if (!std::getenv("VELVETINE_REVIEW_DIR")) GTEST_SKIP() << "set VELVETINE_REVIEW_DIR to write the pictures";
  Tutorial* tutorial = Find<Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  ShowOnly("HomeScreen");
  Review("tutorial-home-step1");
  tutorial->HomeTutor();
  Review("tutorial-home-step2");
  if (screens_->FindChild("LevelPanel")) {
    ShowOnly("LevelPanel");
    Review("tutorial-level-step1");
    tutorial->LevelTutor();
    Review("tutorial-level-step2");
  }
  ShowOnly("PlayPanel");
  Review("tutorial-play-step1");
  tutorial->PlayTutor1();
  Review("tutorial-play-step2");
  screens_->FindChild("PlayPanel/PlayPanelTutor1")->SetActive(false);
  screens_->FindChild("PlayPanel/PlayPanelTutor2")->SetActive(true);
  Review("tutorial-play-part2");
  screens_->FindChild("PlayPanel/PlayPanelTutor2")->SetActive(false);
  if (GameObject* capture = screens_->FindChild("PlayPanel/Capture")) capture->SetActive(true);
  Review("play-panel-controls");
  ShowOnly("SettingPanel");
  screens_->FindChild("HomeScreen")->SetActive(true);
  screens_->FindChild("HomeScreen/HomePanelTutor")->SetActive(false);
  Review("settings-panel");
  Prefs().SetString("AllUserCanDebug", "Yes");
  for (int i = 0; i < 80; ++i)
    Log::Write("Log viewer sample line " + std::to_string(i) + " with some words in it");
  Log::Write(
      "A very long line that goes on and on to show how the viewer cuts what does not fit into one row of "
      "the page ...");
  Find<LogViewer>()->Open();
  Review("log-viewer");
}

}  // namespace
