// A driver script played in the real window (velvetine --script FILE without --headless): the same virtual
// time and commands as headless, the script's own "#args:" line, the closing line, and `screenshot FILE`
// writing the frame as it stands. What the player sees of the chosen doll is read back from those pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/sdl_app.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int status = -1;
  std::string out;
};

Result Play(const std::string& args) {
  Result r;
  const std::string command =
      "SDL_AUDIODRIVER=dummy " + std::string(VELVETINE_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Mean colour of a box of the picture (fractions of its size), 0..255 per channel.
struct Mean {
  double r = 0, g = 0, b = 0;
};
Mean MeanOf(const std::string& png, float x0, float y0, float x1, float y1) {
  Mean m;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return m;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  int count = 0;
  for (int y = int(y0 * rgba->h); y < int(y1 * rgba->h); ++y)
    for (int x = int(x0 * rgba->w); x < int(x1 * rgba->w); ++x) {
      const uint8_t* p = px + y * rgba->pitch + x * 4;
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
      ++count;
    }
  SDL_FreeSurface(rgba);
  if (count) m.r /= count, m.g /= count, m.b /= count;
  return m;
}

class WindowScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    dir_ = fs::temp_directory_path() / ("velvetine_window_script_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  std::string Common() const { return "--data-dir " + (dir_ / "data").string() + " --fresh"; }
  fs::path dir_;
};

TEST_F(WindowScriptTest, TheChosenDollIsWhatTheWindowShows) {
  std::string script =
      "#args: --scene DressUpScene --config-url https://127.0.0.1:9/appLumora/android\n"
      "network off\n"
      "pref set-text MainTutorail true\n"  // no first-run tutorial over her
      "wait 1.6\n"                         // the no-internet notice is up
      "call APIManager.PlayOffline\n"
      "wait 0.2\n"
      "set APIManager.HomeScreen.shown false\n"
      "set /Canvas/Screens/PlayPanel.shown true\n";
  for (int doll = 0; doll < 4; ++doll)
    script += "set PlayerData.Selected_Doll " + std::to_string(doll) + "\nframes 2\nscreenshot " +
              (dir_ / ("doll" + std::to_string(doll) + ".png")).string() + "\n";
  const Result r = Play(Common() + " --script " + Write("dolls.vts", script));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("20 lines, all expectations held"), std::string::npos) << r.out;

  // Her cheeks, under her eyes near the top of the view. Lily and Aurora are pale, Maya and Zuri darker.
  Mean skin[4];
  for (int doll = 0; doll < 4; ++doll) {
    const std::string png = (dir_ / ("doll" + std::to_string(doll) + ".png")).string();
    ASSERT_TRUE(fs::exists(png)) << png;
    skin[doll] = MeanOf(png, 0.59f, 0.128f, 0.63f, 0.142f);
  }
  const auto light = [](const Mean& m) { return m.r + m.g + m.b; };
  EXPECT_GT(light(skin[0]), light(skin[3]) + 60) << "Lily's skin is lighter than Zuri's";
  EXPECT_GT(light(skin[2]), light(skin[1]) + 60) << "Aurora's skin is lighter than Maya's";
}

TEST_F(WindowScriptTest, FailuresAndTheScreenshotCommandHeadless) {
  // A tap on a hidden control fails the script with its line and reason, in the window as headless.
  const std::string tap = Write("tap.vts",
                                "#args: --scene DressUpScene\nnetwork off\nwait 0.1\n"
                                "tap /Canvas/Screens/PlayPanel/ExitButton\n");
  const Result windowed = Play(Common() + " --script " + tap);
  EXPECT_EQ(windowed.status, 1);
  EXPECT_NE(
      windowed.out.find("line 4: tap /Canvas/Screens/PlayPanel/ExitButton failed: 'ExitButton' is hidden"),
      std::string::npos)
      << windowed.out;
  // Without a window there is no frame to write.
  const Result headless = Play(Common() + " --headless --script " +
                               Write("shot.vts", "screenshot " + (dir_ / "x.png").string() + "\n"));
  EXPECT_EQ(headless.status, 2);
  EXPECT_NE(headless.out.find("screenshot needs the game window"), std::string::npos) << headless.out;
}

}  // namespace
