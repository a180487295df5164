// The audio manager on headless audio: the entry table and its sources, the single instance across scene
// loads, the settings gates and the random choice of background tracks.
#include <gtest/gtest.h>

#include <string>

#include "frontend/audio/audio_manager.h"
#include "frontend/audio/audio_setup.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "support/frontend_fixture.h"

namespace {

// Fixture for tests that need a running manager. The scene callback reads clips_, so SetUp loads
// the clips before a test builds a scene, and device_ and audio_ give the tests control of random
// draws and a view of the voices.
class AudioManagerTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    clips_ = GameClips::Load(AudioCatalogPath(std::string(VELVETINE_SOURCE_DIR) + "/content"));
    // The tests index m.bg[0] and m.bg[1], so fewer than two tracks must stop them here, before an
    // index goes out of range.
    ASSERT_GE(clips_.music.size(), 2u);
  }

  // Loads a scene holding the audio object and runs its first frame (the manager's start).
  AudioManager& LoadManager() {
    // Building the scene sets up the entries and Inst; the frame after it runs the start, which
    // may draw a track. A test that needs a certain track must therefore queue its random number
    // before calling this.
    LoadScene([this] { BuildAudioManagerObject("AudioManager", clips_); });
    Frame();
    EXPECT_TRUE(AudioManager::Inst);
    return *AudioManager::Inst;
  }

  // Returns the first entry with the name. A miss is recorded as a failure and still yields a
  // valid reference, the front entry, so the table must not be empty.
  SounsManager& Entry(AudioManager& m, const std::string& name) {
    for (SounsManager& e : m.sounsManagers)
      if (e.name == name) return e;
    ADD_FAILURE() << "no entry " << name;
    return m.sounsManagers.front();
  }

  AudioSource& Music(AudioManager& m) { return *Entry(m, "background").AudioSource; }

  GameClips clips_;
};

TEST(AudioContent, CatalogueHasTracksEffectsAndSpokenCompliments) {
  AudioCatalog catalog = AudioCatalog::Load(AudioCatalogPath(std::string(VELVETINE_SOURCE_DIR) + "/content"));
  EXPECT_GE(catalog.music.size(), 2u);
  EXPECT_GE(catalog.compliments.size(), 6u);
  EXPECT_NE(catalog.Find("click"), nullptr);
  for (const ClipInfo& c : catalog.compliments) EXPECT_GT(c.length, 0) << c.name;
}

TEST_F(AudioManagerTest, SetUpGivesEveryEntryAStoppedSourceWithItsClipAndLoop) {
  // LoadManager is not used here because it runs a frame, and the checks below are about the state
  // before the manager's start.
  LoadScene([this] { BuildAudioManagerObject("AudioManager", clips_); });
  AudioManager& m = *AudioManager::Inst;
  // One entry for each effect plus one for the background music.
  ASSERT_EQ(m.sounsManagers.size(), clips_.effects.size() + 1);
  for (SounsManager& e : m.sounsManagers) {
    ASSERT_TRUE(e.AudioSource) << e.name;
    EXPECT_EQ(e.AudioSource->GetGameObject(), m.GetGameObject());
    EXPECT_EQ(e.AudioSource->clip, e.audioClip) << e.name;
    EXPECT_EQ(e.AudioSource->loop, e.IsLoop) << e.name;
    EXPECT_FALSE(e.AudioSource->IsPlaying()) << e.name;  // nothing plays before the first frame
  }
  EXPECT_TRUE(Entry(m, "background").IsLoop);
  EXPECT_TRUE(Engine::Get().IsPersistent(m.GetGameObject()));
}

TEST_F(AudioManagerTest, FirstRunPlaysARandomBackgroundTrackAtFullVolume) {
  // The queued 1 is the index drawn at start, so temp becomes 1 and the source's own clip is
  // replaced by bg[1].
  device_.QueueRandom({1});
  AudioManager& m = LoadManager();
  AudioSource& music = Music(m);
  EXPECT_EQ(m.temp, 1);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.clip, m.bg[1]);
  EXPECT_FLOAT_EQ(audio_.Volume(music.Voice()), 1.0f);
  EXPECT_EQ(audio_.CurrentClip(music.Voice()), m.bg[1]->clipId);
}

TEST_F(AudioManagerTest, MusicOffAtStartPlaysNothingUntilSwitchedOn) {
  // The setting has to be stored before the manager starts, since the start is one of the two
  // places checked here; M_Play is the other.
  PlayerPrefs::SetInt("Music", 0);
  AudioManager& m = LoadManager();
  EXPECT_FALSE(Music(m).IsPlaying());
  m.M_Play("background", 1.0f);
  EXPECT_FALSE(Music(m).IsPlaying());

  AudioManager::SetMusic(1);
  // Switching the setting on plays nothing by itself. The next M_Play draws this 0 and so picks
  // bg[0].
  device_.QueueRandom({0});
  m.M_Play("background", 1.0f);
  EXPECT_TRUE(Music(m).IsPlaying());
  EXPECT_EQ(Music(m).clip, m.bg[0]);
}

TEST_F(AudioManagerTest, PlayWhileTrackPlaysRestartsTheSameTrackAtTheNewVolume) {
  device_.QueueRandom({1});
  AudioManager& m = LoadManager();
  // Two seconds bring the track well past 1.5 s, so that the return to 0 further down is a real
  // restart.
  Run(2.0);
  AudioSource& music = Music(m);
  ASSERT_GT(music.Time(), 1.5);

  device_.QueueRandom({0});  // must not be drawn: the playing track is kept
  m.M_Play("background", 0.3f);
  // The queued number is still there, which shows that no draw took place.
  EXPECT_EQ(device_.QueuedRandomCount(), 1u);
  EXPECT_EQ(music.clip, m.bg[1]);
  EXPECT_DOUBLE_EQ(music.Time(), 0.0);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(audio_.Volume(music.Voice()), 0.3f);
}

TEST_F(AudioManagerTest, StopAllPausesEveryEntryThenPlayPicksANewTrackFromItsBeginning) {
  device_.QueueRandom({1});
  AudioManager& m = LoadManager();
  m.S_Play("star");  // an effect still sounding is paused too
  Run(0.5);
  // Guards the test itself: if the effect had ended within half a second, StopAll would have
  // nothing to pause on this entry.
  ASSERT_TRUE(Entry(m, "star").AudioSource->IsPlaying());

  m.StopAll();
  for (SounsManager& e : m.sounsManagers) EXPECT_FALSE(e.AudioSource->IsPlaying()) << e.name;
  // The voice is held as paused, not stopped. Stop, in the settings test, leaves it unpaused.
  EXPECT_TRUE(audio_.IsPaused(Music(m).Voice()));

  // A paused source does not count as playing, so M_Play draws again instead of keeping the track:
  // temp goes from 1 to 0 and the queue empties.
  device_.QueueRandom({0});
  m.M_Play("background", 1.0f);
  EXPECT_EQ(device_.QueuedRandomCount(), 0u);
  EXPECT_EQ(m.temp, 0);
  EXPECT_EQ(Music(m).clip, m.bg[0]);
  EXPECT_DOUBLE_EQ(Music(m).Time(), 0.0);
  // M_Play revives only the named entry; the effect paused with it stays silent.
  EXPECT_FALSE(Entry(m, "star").AudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, SettingsGateEffectsComplimentsAndPauses) {
  AudioManager& m = LoadManager();
  // at() throws when there are fewer than three compliments, where plain indexing would read past
  // the end.
  AudioClipPtr compliment = m.Compliment_Clip.at(2);

  AudioManager::SetSound(0);
  m.S_Play("click");
  m.CompliSound(compliment);
  EXPECT_FALSE(Entry(m, "click").AudioSource->IsPlaying());
  EXPECT_FALSE(m.CClip->IsPlaying());

  AudioManager::SetSound(1);
  m.S_Play("click");
  m.CompliSound(compliment);
  EXPECT_TRUE(Entry(m, "click").AudioSource->IsPlaying());
  EXPECT_TRUE(m.CClip->IsPlaying());
  EXPECT_EQ(m.CClip->clip, compliment);
  // StopAll walks the entry table, and CClip is a separate source outside it, so a spoken
  // compliment goes on.
  m.StopAll();
  EXPECT_TRUE(m.CClip->IsPlaying()) << "the compliment source is not an entry";

  // S_Pause follows the music setting; Stop ignores both settings.
  m.M_Play("background", 1.0f);
  // With music off S_Pause does nothing, so the track that was already playing carries on.
  // Changing the setting does not silence it either.
  AudioManager::SetMusic(0);
  m.S_Pause("background");
  EXPECT_TRUE(Music(m).IsPlaying());
  m.Stop("background");
  EXPECT_FALSE(Music(m).IsPlaying());
  EXPECT_FALSE(audio_.IsPaused(Music(m).Voice()));
}

TEST_F(AudioManagerTest, NamesAddressEveryEntryThatBearsThemAndNothingElse) {
  AudioManager& m = LoadManager();
  // push_back may move the table's storage, so references to entries taken earlier must not be
  // used afterwards. The source is left empty here and filled in below.
  m.sounsManagers.push_back({"click", clips_.Find("pop"), {}, false});
  auto* extra = m.GetGameObject()->AddComponent<AudioSource>();
  extra->clip = clips_.Find("pop");
  m.sounsManagers.back().AudioSource = extra;

  m.S_Play("click");
  // Each playing "click" entry adds one, so 2 means that both the built entry and the added one
  // were started by a single call.
  int playing = 0;
  for (SounsManager& e : m.sounsManagers)
    if (e.name == "click") playing += e.AudioSource->IsPlaying();
  EXPECT_EQ(playing, 2);

  const bool musicBefore = Music(m).IsPlaying();
  // An unknown name matches no entry, and the call passes without touching the music.
  m.S_Play("no such entry");
  m.Stop("no such entry");
  EXPECT_EQ(Music(m).IsPlaying(), musicBefore);
}

TEST_F(AudioManagerTest, TheFirstManagerSurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
  AudioManager& first = LoadManager();
  // Both scenes build a manager of their own, so loading index 1 creates a second one beside the
  // survivor.
  Engine::Get().SetScenes({{"a", [this] { BuildAudioManagerObject("AudioManager", clips_); }},
                           {"b", [this] { BuildAudioManagerObject("AudioManager", clips_); }}});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(1));
  // The copy is counted only after a frame, which gives its destruction time to take effect.
  Frame();
  EXPECT_EQ(AudioManager::Inst.get(), &first);
  int managers = 0;
  for (GameObject* root : Engine::Get().Roots())
    if (root->GetComponent<AudioManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(Music(first).IsPlaying()) << "the music goes on through the scene change";
}

TEST_F(AudioManagerTest, DestroyingASourceGivesItsVoiceBack) {
  AudioManager& m = LoadManager();
  // The source sits on a child object, so destroying the holder leaves the manager and its other
  // sources alone.
  GameObject* holder = GameObject::Create("Voice", m.GetGameObject());
  auto* source = holder->AddComponent<AudioSource>();
  source->clip = clips_.Find("click");
  source->Play();
  const AudioBackend::VoiceId voice = source->Voice();
  // A voice number of 0 or more means that Play really obtained a voice; without one the checks
  // below would prove nothing.
  ASSERT_GE(voice, 0);
  Engine::Get().Destroy(holder);
  Frame();
  EXPECT_FALSE(audio_.IsPlaying(voice));
  // No other source starts between the release and this Play, so the freed number is the one
  // expected back.
  auto* next = m.GetGameObject()->AddComponent<AudioSource>();
  next->clip = clips_.Find("click");
  next->Play();
  EXPECT_EQ(next->Voice(), voice) << "the freed voice is handed out again";
}

}  // namespace
