// The game binary's screenshot mode: a window renders the first scene and frame N is written as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_app.h"

extern char** environ;

namespace {

int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = VELVETINE_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScreenshotBinaryTest, WritesANonBlankPictureOfTheFirstScene) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto dir = std::filesystem::temp_directory_path() / ("velvetine_shot_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string png = (dir / "out.png").string();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The configuration goes to a closed port on this machine: tests never reach out to the network.
  ASSERT_EQ(RunGame({"--data-dir", (dir / "data").string(), "--config-url",
                     "https://127.0.0.1:9/appLumora/android", "--screenshot", png, "--frames", "3"}),
            0);

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_GT(rgba->w, 0);
  EXPECT_GT(rgba->h, rgba->w) << "a portrait picture";
  // A blank frame has one colour; the splash has its background, logo, title and button.
  std::set<uint32_t> colours;
  auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7) colours.insert(pixels[y * (rgba->pitch / 4) + x]);
  SDL_FreeSurface(rgba);
  EXPECT_GT(colours.size(), 20u);
  std::filesystem::remove_all(dir);
}

}  // namespace
