// The headless backend's clock: how voices end, wrap, hold and rewind as virtual time passes.
#include "platform/backend/headless/headless_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_files.h"

namespace {

// Voices are driven by hand: a test typically loads a clip, creates a voice, starts it with Play
// and moves time with Advance before reading the state back. Nothing sleeps, so the expected
// positions are exact sums rather than ranges. A clip's length comes from the ClipInfo and not
// from its file, so empty files are enough. gtest builds a new fixture for each test, so no clip
// or voice carries over.
class HeadlessAudioTest : public ::testing::Test {
 protected:
  // A clip of `length` seconds backed by a real (empty) file.
  int Clip(const std::string& name, double length) {
    // The name also names the file, and a file already loaded gives back its existing id, so clips
    // meant to differ need different names.
    return audio.LoadClip({name, folder.Write(name + ".ogg", ""), length});
  }

  // Declared before the backend so that it is destroyed after it: the files outlast their user.
  ScratchFolder folder;
  HeadlessAudio audio;
};

TEST_F(HeadlessAudioTest, ANonLoopingVoiceStopsAtItsClipsEnd) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();
  EXPECT_FALSE(audio.IsPlaying(voice));

  audio.Play(voice, clip, /*loop=*/false, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);
  audio.Advance(1.5);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio.Position(voice), 1.5);
  // 1.5 + 0.5 is exact in binary, so this tests the boundary itself: reaching the length already
  // counts as the end.
  audio.Advance(0.5);  // exactly at the end
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);
  audio.UnPause(voice);  // an ended voice is not paused: nothing resumes
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(HeadlessAudioTest, ALoopingVoiceWrapsAroundItsClip) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, clip, /*loop=*/true, 1.0f);
  audio.Advance(2.5);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio.Position(voice), 0.5);
  // 0.5 + 6.0 = 6.5, less three laps of 2.0, is 0.5; taking off a single lap would leave 4.5,
  // beyond the clip.
  audio.Advance(6.0);  // several laps in one frame
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio.Position(voice), 0.5);
}

TEST_F(HeadlessAudioTest, SwitchingLoopingDuringAPlayTakesEffectAtTheEnd) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, clip, /*loop=*/true, 1.0f);
  audio.Advance(2.5);
  // The voice is 0.5 into its second pass, so 1.5 seconds remain: 1.0 leaves it playing, the next
  // 0.5 ends it.
  audio.SetLoop(voice, false);  // the current pass finishes
  audio.Advance(1.0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Advance(0.5);
  EXPECT_FALSE(audio.IsPlaying(voice));

  audio.Play(voice, clip, /*loop=*/false, 1.0f);
  audio.SetLoop(voice, true);
  audio.Advance(3.0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(audio.Position(voice), 1.0);
}

TEST_F(HeadlessAudioTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, clip, /*loop=*/false, 1.0f);
  audio.Advance(0.5);
  audio.Pause(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.IsPaused(voice));
  // If the clock ran on, 10.5 would be far past the 2.0 end of this one-shot.
  audio.Advance(10.0);  // time passing while paused neither moves nor ends the voice
  EXPECT_DOUBLE_EQ(audio.Position(voice), 0.5);
  audio.UnPause(voice);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Advance(1.0);
  EXPECT_DOUBLE_EQ(audio.Position(voice), 1.5);
}

TEST_F(HeadlessAudioTest, StopRewindsAndPlayRestartsFromTheBeginning) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, clip, /*loop=*/true, 1.0f);
  audio.Advance(1.0);
  // Stopping from a pause checks that Stop clears the paused state too; otherwise the UnPause
  // below would resume the voice.
  audio.Pause(voice);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_FALSE(audio.IsPaused(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);
  audio.UnPause(voice);  // a stopped voice stays stopped
  EXPECT_FALSE(audio.IsPlaying(voice));

  // Playing again while a clip plays restarts at the new volume, which is what the music switch relies on.
  audio.Play(voice, clip, /*loop=*/true, 1.0f);
  // Moves off zero, so that the 0.0 read after the second Play proves a restart.
  audio.Advance(1.25);
  audio.Play(voice, clip, /*loop=*/true, 0.3f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.3f);
}

TEST_F(HeadlessAudioTest, VoicesKeepTheirOwnClocks) {
  const int longClip = Clip("long", 10.0);
  const int shortClip = Clip("short", 0.5);
  const auto music = audio.CreateVoice();
  const auto effect = audio.CreateVoice();
  audio.Play(music, longClip, /*loop=*/true, 1.0f);
  audio.Advance(1.0);
  audio.Play(effect, shortClip, /*loop=*/false, 1.0f);
  // The effect started a second after the music: 0.75 outlasts its 0.5 seconds, while the music
  // reaches 1.0 + 0.75 = 1.75.
  audio.Advance(0.75);
  EXPECT_FALSE(audio.IsPlaying(effect));
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_DOUBLE_EQ(audio.Position(music), 1.75);
  EXPECT_EQ(audio.CurrentClip(music), longClip);
}

TEST_F(HeadlessAudioTest, LoadingChecksTheFileAndTheRecordedLength) {
  const int clip = Clip("tune", 2.0);
  EXPECT_GE(clip, 0);
  // The name differs here, so a clip is recognised by its file.
  EXPECT_EQ(audio.LoadClip({"again", folder.Path("tune.ogg"), 2.0}), clip);  // same file, same clip
  EXPECT_DOUBLE_EQ(audio.ClipLength(clip), 2.0);

  struct Case {
    const char* what;
    ClipInfo clip;
  };
  // The bad lengths each get an existing file of their own, so only the length can be the reason
  // for refusal.
  const Case cases[] = {
      {"missing file", {"gone", folder.Path("gone.ogg"), 1.0}},
      {"a folder", {"folder", folder.Path(""), 1.0}},
      {"no length", {"silent", folder.Write("zero.ogg", ""), 0.0}},
      {"negative length", {"back", folder.Write("negative.ogg", ""), -1.0}},
      {"not a number", {"nan", folder.Write("nan.ogg", ""), std::numeric_limits<double>::quiet_NaN()}},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count covers that load alone: one line per refusal.
    LogCapture log;
    EXPECT_EQ(audio.LoadClip(c.clip), -1) << c.what;
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
  }
  EXPECT_EQ(audio.ClipLength(-1), 0.0);
  EXPECT_EQ(audio.ClipLength(99), 0.0);
}

TEST_F(HeadlessAudioTest, BadIdsAndValuesAreHarmless) {
  const int clip = Clip("two_seconds", 2.0);
  const auto voice = audio.CreateVoice();

  audio.Play(voice, -1, /*loop=*/false, 1.0f);  // a clip that failed to load plays nothing
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.CurrentClip(voice), -1);
  audio.Play(voice, 42, /*loop=*/false, 1.0f);
  EXPECT_FALSE(audio.IsPlaying(voice));

  // Volumes are held to 0..1: 2.5 becomes 1 and -0.5 becomes 0.
  audio.Play(voice, clip, /*loop=*/false, 2.5f);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 1.0f);
  audio.SetVolume(voice, -0.5f);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.0f);
  // NaN fails every ordered comparison, so a plain clamp would let it through.
  audio.SetVolume(voice, std::nanf(""));
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.0f);

  // Neither step may move the clock: an infinite one would otherwise end the one-shot started
  // above.
  audio.Advance(-1.0);
  audio.Advance(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);

  for (const auto bad : {-1, 7}) {
    audio.Play(bad, clip, true, 1.0f);
    audio.Pause(bad);
    audio.UnPause(bad);
    audio.Stop(bad);
    audio.SetVolume(bad, 1.0f);
    audio.SetLoop(bad, true);
    audio.DestroyVoice(bad);
    EXPECT_FALSE(audio.IsPlaying(bad));
    EXPECT_EQ(audio.Position(bad), 0.0);
  }
}

TEST_F(HeadlessAudioTest, ADestroyedVoiceIsSilentAndItsIdComesBackFresh) {
  const int clip = Clip("two_seconds", 2.0);
  const auto first = audio.CreateVoice();
  const auto second = audio.CreateVoice();
  EXPECT_NE(first, second);
  // Clip, loop and volume are all set away from a new voice's state, so anything left over would
  // show in the reused id.
  audio.Play(first, clip, /*loop=*/true, 0.5f);
  audio.DestroyVoice(first);
  EXPECT_FALSE(audio.IsPlaying(first));

  const auto reused = audio.CreateVoice();
  // Ids are recycled, so one kept after DestroyVoice may come to address a different voice.
  EXPECT_EQ(reused, first);
  EXPECT_FALSE(audio.IsPlaying(reused));
  EXPECT_FLOAT_EQ(audio.Volume(reused), 1.0f);
  EXPECT_EQ(audio.CurrentClip(reused), -1);
}

}  // namespace
