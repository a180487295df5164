// The windowed run without a sound device: the audio backend is advanced by the engine's frame like in
// every other run, so a short clip ends instead of staying "playing" at its start forever.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/audio_catalog.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/device/fake_device.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/services.h"
#include "platform/web/fake_web.h"
#include "support/engine_fixture.h"

namespace {

class SilentWindowTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    Services::RemoveAll();
    SDL_Quit();
  }
};

TEST_F(SilentWindowTest, AShortClipEndsWhileTheWindowRuns) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  FakeDevice device;
  FakeWeb web;
  MemoryPreferences prefs;
  Device::Install(&device);
  Web::Install(&web);
  PlayerPrefs::Install(&prefs);
  // The sound device is refused: the backend runs silent and keeps time itself.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio;
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(audio.Silent());
  AudioBackend::Install(&audio);

  const AudioCatalog catalog = AudioCatalog::Load(std::string(VELVETINE_CONTENT_DIR) + "/audio/clips.json");
  const ClipInfo* pop = catalog.Find("pop");
  ASSERT_NE(pop, nullptr);
  ASSERT_LT(pop->length, 0.5);
  const int clip = audio.LoadClip(*pop);
  ASSERT_GE(clip, 0);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, clip, /*loop=*/false, 1.0f);
  ASSERT_TRUE(audio.IsPlaying(voice));

  WindowOptions options;
  options.frames = 60;
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_FALSE(audio.IsPlaying(voice))
      << "a " << pop->length << " s clip still plays after 60 windowed frames";
  EXPECT_DOUBLE_EQ(audio.Position(voice), 0);
}

}  // namespace
