// The game drawn for real in the SDL window (under Xvfb with Mesa) over a scene fixture, one screenshot at
// a time, for the render tests of the game's screens. The pictures go to VELVETINE_SHOTS_DIR when that is
// set (and stay there for looking at them), else to a temporary folder of this run, removed at the end.
// `SceneTest` is a fixture with the game's headless frame hooks (DressUpSceneTest): the window puts in its
// own hooks while it runs, and each shot puts the headless ones back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "support/window_shot.h"
#include "wardrobe/icons/item_icon_baker.h"

template <class SceneTest>
class WindowShotsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const char* env = std::getenv("VELVETINE_SHOTS_DIR");
    keep_ = env && *env;
    const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    dir_ = keep_ ? std::filesystem::path(env)
                 : std::filesystem::temp_directory_path() /
                       ("velvetine_" + suite + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    SceneTest::TearDown();
    if (!keep_) std::filesystem::remove_all(dir_);
    SDL_Quit();  // what the game's main does at exit; also releases SDL's system connections
  }

  // Draws the game as it stands (world and interface, with the item icons baked) into `name`.png, one
  // frame in the window, and gives its path.
  std::string Shoot(const std::string& name) {
    const std::string path = (dir_ / (name + ".png")).string();
    WorldRenderer world;
    WindowOptions options;
    options.screenshotPath = path;
    options.frames = 1;
    options.onGlReady = [&] {
      std::string error;
      if (!world.Initialize(&error)) return false;
      GlPictureRenderer pictures;
      BakeItemIcons((dir_ / "icons").string(), &pictures);
      return true;
    };
    options.drawWorld = [&](int w, int h) { world.Draw(w, h); };
    options.onGlClosing = [&] { world.Release(); };
    EXPECT_EQ(RunWindowed(options), 0);
    this->InstallHeadlessHooks();
    return path;
  }

 private:
  std::filesystem::path dir_;
  bool keep_ = false;
};
