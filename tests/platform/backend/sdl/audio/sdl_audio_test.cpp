// The SDL_mixer backend on SDL's dummy audio driver, which mixes in real time without a sound card, and
// its silent fallback when no driver can start.
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_catalog.h"
#include "platform/audio/audio_test_files.h"

namespace {

// Polls `done` every 10 ms for up to `seconds` of wall time (the mixer runs on its own thread).
bool WaitFor(const std::function<bool()>& done, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio = std::make_unique<SdlAudio>();
    ASSERT_FALSE(audio->Silent());
    catalog = AudioCatalog::Load(RealCatalogPath());
    ASSERT_FALSE(catalog.Empty());
  }
  void TearDown() override {
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Load(const std::string& name) {
    const ClipInfo* clip = catalog.Find(name);
    return clip ? audio->LoadClip(*clip) : -1;
  }

  std::unique_ptr<SdlAudio> audio;
  AudioCatalog catalog;
};

TEST_F(SdlAudioTest, DecodesEveryClipTheGameShipsAtItsRecordedLength) {
  LogCapture log;
  for (const auto* list : {&catalog.music, &catalog.effects, &catalog.compliments}) {
    for (const ClipInfo& clip : *list) {
      const int id = audio->LoadClip(clip);
      ASSERT_GE(id, 0) << clip.name;
      EXPECT_NEAR(audio->ClipLength(id), clip.length, 0.02) << clip.name;
      EXPECT_EQ(audio->LoadClip(clip), id) << clip.name;
    }
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(audio->LoadClip({"broken", catalog.Find("click")->file + ".missing", 1.0}), -1);
  ScratchFolder folder;
  EXPECT_EQ(audio->LoadClip({"not audio", folder.Write("noise.ogg", "not a sound"), 1.0}), -1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SdlAudioTest, AVoicePlaysPausesResumesAndStops) {
  const int music = Load("bg_0");
  ASSERT_GE(music, 0);
  const auto voice = audio->CreateVoice();
  EXPECT_FALSE(audio->IsPlaying(voice));

  audio->Play(voice, music, /*loop=*/true, 0.8f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  ASSERT_TRUE(WaitFor([&] { return audio->Position(voice) > 0.05; })) << "the mixer never ran";

  audio->Pause(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  const double held = audio->Position(voice);
  EXPECT_GT(held, 0.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(audio->Position(voice), held);

  audio->UnPause(voice);
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_TRUE(WaitFor([&] { return audio->Position(voice) > held; }));

  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(audio->Position(voice), 0.0);

  audio->Play(voice, music, /*loop=*/true, 1.0f);  // after a pause and a stop, a play starts afresh
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_LT(audio->Position(voice), 0.5);
}

TEST_F(SdlAudioTest, AOneShotEndsByItselfAndALoopKeepsGoingUntilSwitchedOff) {
  const int click = Load("click");  // 30 ms
  ASSERT_GE(click, 0);
  const auto once = audio->CreateVoice();
  const auto looped = audio->CreateVoice();
  audio->Play(once, click, /*loop=*/false, 1.0f);
  audio->Play(looped, click, /*loop=*/true, 1.0f);
  ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(once); }));
  EXPECT_EQ(audio->Position(once), 0.0);
  audio->Advance(0.016);  // halts the finished channel
  EXPECT_FALSE(audio->IsPlaying(once));

  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several laps of the clip
  EXPECT_TRUE(audio->IsPlaying(looped));
  EXPECT_LT(audio->Position(looped), audio->ClipLength(click));
  audio->SetLoop(looped, false);
  EXPECT_TRUE(WaitFor([&] { return !audio->IsPlaying(looped); }));
}

TEST_F(SdlAudioTest, VoicesGetTheirOwnChannelsAndDestroyedOnesFallSilent) {
  const int pop = Load("pop");
  const int music = Load("bg_1");
  std::vector<AudioBackend::VoiceId> voices;
  for (int i = 0; i < 12; ++i) voices.push_back(audio->CreateVoice());  // more than SDL_mixer's 8 channels
  for (const auto voice : voices) audio->Play(voice, music, /*loop=*/true, 0.1f);
  for (const auto voice : voices) EXPECT_TRUE(audio->IsPlaying(voice)) << voice;

  audio->DestroyVoice(voices[3]);
  EXPECT_FALSE(audio->IsPlaying(voices[3]));
  EXPECT_TRUE(audio->IsPlaying(voices[4]));
  const auto reused = audio->CreateVoice();
  EXPECT_EQ(reused, voices[3]);
  EXPECT_FALSE(audio->IsPlaying(reused));
  audio->Play(reused, pop, /*loop=*/false, 1.0f);
  EXPECT_TRUE(audio->IsPlaying(reused));
  audio->Play(reused, -1, /*loop=*/false, 1.0f);  // a failed clip replaces the play with silence
  EXPECT_FALSE(audio->IsPlaying(reused));
}

// The loader's notes to the main thread, kept until the test delivers them. While the gate is shut the
// loader's thread waits inside its note, so a clip asked for after that is certainly not loaded yet.
class HeldNotes {
 public:
  SdlAudioLoader::Post Post() {
    return [this](std::function<void()> note) {
      std::unique_lock lock(mutex_);
      notes_.push_back(std::move(note));
      changed_.notify_all();
      changed_.wait(lock, [&] { return open_; });
    };
  }
  void Shut() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool WaitForNotes(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return notes_.size() >= count; });
  }
  void Deliver() {
    std::vector<std::function<void()>> notes;
    {
      std::lock_guard lock(mutex_);
      notes.swap(notes_);
    }
    for (auto& note : notes) note();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> notes_;
  bool open_ = true;
};

class SdlAudioBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio = std::make_unique<SdlAudio>(notes.Post());
    ASSERT_FALSE(audio->Silent());
    catalog = AudioCatalog::Load(RealCatalogPath());
    // The loader finishes one clip and then waits in its note: what is asked for next waits too.
    notes.Shut();
    ASSERT_GE(audio->LoadClipInBackground(*catalog.Find("pop")), 0);
    ASSERT_TRUE(notes.WaitForNotes(1));
  }
  void TearDown() override {
    notes.Open();
    audio.reset();
    notes.Deliver();  // notes that arrive after the backend is gone do nothing
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Queue(const std::string& name) { return audio->LoadClipInBackground(*catalog.Find(name)); }
  // Lets the loader go on and hands its notes over until every clip of `clips` is settled.
  bool Arrive(const std::vector<int>& clips) {
    notes.Open();
    return WaitFor([&] {
      notes.Deliver();
      for (int clip : clips)
        if (!audio->ClipSettled(clip)) return false;
      return true;
    });
  }

  HeldNotes notes;
  std::unique_ptr<SdlAudio> audio;
  AudioCatalog catalog;
};

TEST_F(SdlAudioBackgroundTest, AVoiceAskedBeforeItsClipIsReadyStartsWhenTheClipArrives) {
  const int star = Queue("star"), coin = Queue("coin"), whoosh = Queue("whoosh");
  ASSERT_GE(star, 0);
  EXPECT_FALSE(audio->ClipSettled(star));
  EXPECT_DOUBLE_EQ(audio->ClipLength(star), catalog.Find("star")->length);  // the catalogue's, for now

  const auto once = audio->CreateVoice(), paused = audio->CreateVoice(), stopped = audio->CreateVoice();
  audio->Play(once, star, /*loop=*/false, 1.0f);
  audio->Play(paused, coin, /*loop=*/true, 1.0f);
  audio->Pause(paused);
  audio->Play(stopped, whoosh, /*loop=*/false, 1.0f);
  audio->Stop(stopped);
  EXPECT_TRUE(audio->IsPlaying(once));
  EXPECT_EQ(audio->Position(once), 0.0);
  EXPECT_FALSE(audio->IsPlaying(paused));
  EXPECT_FALSE(audio->IsPlaying(stopped));

  ASSERT_TRUE(Arrive({star, coin, whoosh}));
  EXPECT_NEAR(audio->ClipLength(star), catalog.Find("star")->length, 0.02);
  EXPECT_TRUE(audio->IsPlaying(once));
  EXPECT_TRUE(WaitFor([&] { return audio->Position(once) > 0.05; })) << "the one-shot never started";
  EXPECT_FALSE(audio->IsPlaying(paused));  // arrives held where it is, at its beginning
  EXPECT_EQ(audio->Position(paused), 0.0);
  audio->UnPause(paused);
  EXPECT_TRUE(WaitFor([&] { return audio->Position(paused) > 0.05; }));
  EXPECT_FALSE(audio->IsPlaying(stopped));
  EXPECT_EQ(audio->Position(stopped), 0.0);
}

TEST_F(SdlAudioBackgroundTest, AOneShotWhoseMomentHasPassedIsNotPlayedLateButALoopStarts) {
  const int purchase = Queue("purchase"), whoosh = Queue("whoosh");
  const auto once = audio->CreateVoice(), looped = audio->CreateVoice();
  audio->Play(once, purchase, /*loop=*/false, 1.0f);
  audio->Play(looped, whoosh, /*loop=*/true, 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  ASSERT_TRUE(Arrive({purchase, whoosh}));
  EXPECT_FALSE(audio->IsPlaying(once));
  EXPECT_TRUE(audio->IsPlaying(looped));
  EXPECT_TRUE(WaitFor([&] { return audio->Position(looped) > 0.05; }));
  audio->Play(once, purchase, /*loop=*/false, 1.0f);  // asked again now that it is here: plays at once
  EXPECT_TRUE(WaitFor([&] { return audio->Position(once) > 0.05; }));
}

TEST_F(SdlAudioBackgroundTest, AFileThatCannotBeDecodedIsLoggedWhenItArrivesAndPlaysNothing) {
  LogCapture log;
  ScratchFolder folder;
  const ClipInfo noise{"noise", folder.Write("noise.ogg", "not a sound"), 1.0};
  const int clip = audio->LoadClipInBackground(noise);
  ASSERT_GE(clip, 0);  // only a missing file is refused at once
  const auto voice = audio->CreateVoice();
  audio->Play(voice, clip, /*loop=*/true, 1.0f);
  ASSERT_TRUE(Arrive({clip}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Audio clip \"noise\" (" + noise.file + ") cannot be loaded: "),
            std::string::npos)
      << log.Lines()[0];
  EXPECT_FALSE(audio->IsPlaying(voice));
  EXPECT_EQ(audio->ClipLength(clip), 0.0);
  EXPECT_EQ(audio->LoadClipInBackground(noise), -1);
  EXPECT_EQ(audio->LoadClip(noise), -1);
}

TEST_F(SdlAudioBackgroundTest, TheBackendCanGoWhileClipsAreStillLoading) {
  for (const ClipInfo& clip : catalog.compliments) ASSERT_GE(audio->LoadClipInBackground(clip), 0);
  const auto voice = audio->CreateVoice();
  audio->Play(voice, Queue("celebrate"), /*loop=*/false, 1.0f);
  notes.Open();
  audio.reset();  // joins the loader; what it finished is freed (the sanitizer build checks for leaks)
  notes.Deliver();
}

TEST(SdlAudioSilentTest, WithoutADeviceTheGameGoesOnSilentAndKeepsTime) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  auto audio = std::make_unique<SdlAudio>();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(audio->Silent());
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Audio unavailable (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("); the game goes on silent"), std::string::npos) << lines[0];

  const AudioCatalog catalog = AudioCatalog::Load(RealCatalogPath());
  const ClipInfo* star = catalog.Find("star");
  ASSERT_NE(star, nullptr);
  const int clip = audio->LoadClip(*star);
  ASSERT_GE(clip, 0);
  EXPECT_DOUBLE_EQ(audio->ClipLength(clip), star->length);
  const auto voice = audio->CreateVoice();
  audio->Play(voice, clip, /*loop=*/false, 1.0f);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Advance(star->length / 2);
  EXPECT_DOUBLE_EQ(audio->Position(voice), star->length / 2);
  audio->Advance(star->length);
  EXPECT_FALSE(audio->IsPlaying(voice));
}

}  // namespace
