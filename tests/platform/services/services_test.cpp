// The one services set: each service is reached through its accessor while installed, a missing one is a
// clear error at the call (a log line naming the hook inside a frame), and shutdown removes them all.
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/device/fake_device.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/permissions.h"
#include "platform/settings/settings.h"
#include "platform/web/fake_web.h"
#include "support/engine_fixture.h"

namespace {

// Exercises the shared set of services through their static accessors, both with nothing installed
// and with fakes in place. Services are installed as pointers to objects local to a test, and the
// set is shared by the whole process, so teardown empties it once the engine has been taken down.
// Other tests advance frames to show that the engine pumps installed services and turns a missing
// one into a log line.
class ServicesTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    Services::RemoveAll();
  }
};

// Each accessor of the set, called with nothing installed.
struct MissingCase {
  const char* service;
  void (*call)();
};

TEST_F(ServicesTest, EveryAccessorThrowsANamedErrorWhenItsServiceIsMissing) {
  // The fixture installs settings of its own, so the set has to be emptied before the Settings row
  // can fail.
  Services::RemoveAll();
  // Lambdas without captures convert to the plain function pointers of MissingCase. Preferences
  // has two rows, for reading and for writing.
  const MissingCase cases[] = {
      {"Device", [] { Device::Current().IsReachable(); }},
      {"Web", [] { Web::Current().InFlight(); }},
      {"AudioBackend", [] { AudioBackend::Current().CreateVoice(); }},
      {"Preferences", [] { PlayerPrefs::GetInt("Coins"); }},
      {"Preferences", [] { PlayerPrefs::SetString("Name", "x"); }},
      {"PermissionService", [] { Permissions::IsGranted(Permissions::kWriteExternalStorage); }},
      {"Settings", [] { (void)Settings::Current(); }},
  };
  for (const MissingCase& c : cases) {
    try {
      c.call();
      // Records the failure without leaving the loop, so the remaining accessors are still tried.
      ADD_FAILURE() << c.service << ": no error";
    } catch (const MissingService& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the message begins with this text.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("the ") + c.service + " service is not installed", 0), 0u)
          << e.what();
    }
  }
}

TEST_F(ServicesTest, InstalledServicesAreReachedAndRemovedTogether) {
  FakeDevice device;
  FakeWeb web;
  HeadlessAudio audio;
  MemoryPreferences prefs;
  DesktopPermissions permissions;
  Device::Install(&device);
  Web::Install(&web);
  AudioBackend::Install(&audio);
  PlayerPrefs::Install(&prefs);
  Permissions::Install(&permissions);
  Settings::Reset();
  EXPECT_EQ(&Device::Current(), &device);
  EXPECT_EQ(&Web::Current(), &web);
  EXPECT_EQ(&AudioBackend::Current(), &audio);
  // Written through the static front and read from the installed object, which shows that both use
  // the same store.
  PlayerPrefs::SetInt("Coins", 7);
  EXPECT_EQ(prefs.GetInt("Coins"), 7);
  EXPECT_EQ(Settings::Current().packageId, Settings().packageId);
  // Five installs plus the settings make six.
  EXPECT_EQ(Services::Count(), 6u) << "the fixture's settings were replaced, not added";

  Services::RemoveAll();
  EXPECT_EQ(Services::Count(), 0u);
  // Store reports a missing service as null, where the accessors below throw.
  EXPECT_EQ(PlayerPrefs::Store(), nullptr);
  EXPECT_THROW(Device::Current(), MissingService);
  EXPECT_THROW((void)Settings::Current(), MissingService);
}

class NeedsDevice : public Component {
 public:
  // With no device installed, Current throws out of this hook, and the engine has to catch it and
  // log it.
  void Update() override { reachable = Device::Current().IsReachable(); }
  bool reachable = false;
};

TEST_F(ServicesTest, AMissingServiceInsideAFrameIsALogLineNamingTheHook) {
  GameObject::Create("Probe")->AddComponent<NeedsDevice>();
  Frame();
  EXPECT_TRUE(LogContains("Update of NeedsDevice on 'Probe' failed: the Device service is not installed"));
}

TEST_F(ServicesTest, ThePumpsOfInstalledServicesRunEveryFrame) {
  FakeDevice device;
  // Starting on a full minute lets the seconds be read directly: after 1.5 seconds the clock shows
  // 12:00:01.
  device.SetNow(DateTime::FromParts(2026, 1, 1, 12, 0, 0));
  HeadlessAudio audio;
  Device::Install(&device);
  AudioBackend::Install(&audio);
  ClipInfo clip{"pop", std::string(VELVETINE_CONTENT_DIR) + "/audio/sfx/pop.ogg", 0.09};
  const int id = audio.LoadClip(clip);
  const auto voice = audio.CreateVoice();
  audio.Play(voice, id, false, 1);
  // Nothing here advances the voice or the clock by hand, so both move only if the frames pump
  // their services.
  Run(1.5);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(device.Now().Second(), 1);
}

TEST_F(ServicesTest, TheDesktopAnswersAPermissionRequestOnTheNextFrameNotInsideIt) {
  DesktopPermissions permissions;
  Permissions::Install(&permissions);
  std::vector<PermissionAnswer> answers;
  // A separate flag tells an empty answer from no answer at all.
  bool answered = false;
  // The callback writes to locals by reference, which works because it runs in the Frame call
  // below while they still exist.
  Permissions::Request({Permissions::kWriteExternalStorage}, [&](const std::vector<PermissionAnswer>& a) {
    answers = a;
    answered = true;
  });
  EXPECT_FALSE(answered) << "answered inside the request";
  Frame();
  ASSERT_TRUE(answered);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].name, Permissions::kWriteExternalStorage);
  EXPECT_TRUE(answers[0].granted);
}

}  // namespace
