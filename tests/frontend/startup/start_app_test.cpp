// Leaving the splash scene, the audio object that survives it, and the loading overlay with its progress.
#include <gtest/gtest.h>

#include <memory>

#include "config/api_manager.h"
#include "frontend/audio/audio_manager.h"
#include "frontend/startup/loading_bar.h"
#include "frontend/startup/loading_progress.h"
#include "frontend/startup/scene_names.h"
#include "frontend/startup/start_app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/animator.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "scenes/splash_scene.h"
#include "state/launch_state.h"
#include "support/frontend_fixture.h"
#include "support/frontend_scenes.h"
#include "support/temp_dir.h"
#include "wardrobe/icons/item_icon_bake_job.h"

namespace {

// Runs the real splash and dress-up scenes under the frontend fixture and checks what carries over
// from one to the other. Each test begins with launch state and the splash loaded, moves time on
// with Frame, Run or RunUntil, and then reads the outcome through the engine, APIManager::Instance
// and AudioManager::Inst. The audio object is found by its root name, so comparing pointers before
// and after a scene change tells a kept object from a rebuilt one. The overlay and progress tests
// skip the splash and load scene 1 directly; the last one also swaps in a web whose answer it can
// hold back.
class StartAppTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // The state is reset and the scene list installed before the load, since the splash is asked
    // for by its index in that list. A failed load is fatal here, and gtest then does not run the
    // test body.
    ResetGameStateToLaunch();
    Engine::Get().SetScenes(FrontendScenes());
    ASSERT_TRUE(Engine::Get().LoadSceneNow(static_cast<int>(SceneNames::SplashScene)));
  }
  // Searches anew at each call, so after a scene change it returns whichever root bears the name
  // at that moment, not a remembered pointer.
  GameObject* AudioObject() { return Engine::Get().FindRoot(kAudioObjectName); }
};

TEST_F(StartAppTest, SceneListIsSplashThenDressUp) {
  // The other tests load and compare scenes by the bare numbers 0 and 1, so a change of order here
  // changes what they mean.
  EXPECT_EQ(Engine::Get().SceneIndex("SplashScene"), 0);
  EXPECT_EQ(Engine::Get().SceneIndex("DressUpScene"), 1);
}

TEST_F(StartAppTest, SplashGoesOnByItselfAndKeepsTheAudioObject) {
  GameObject* audio = AudioObject();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsActiveSelf()) << "switched on only after the configuration";
  // No icons to wait for here: the splash is drawn in the first frame, and the second goes on.
  Frame();
  EXPECT_EQ(Engine::Get().ActiveScene(), 0) << "the first frame draws the splash";
  Frame();
  EXPECT_EQ(Engine::Get().ActiveScene(), 1);
  EXPECT_TRUE(LogContains("click"));
  EXPECT_EQ(AudioObject(), audio);
  EXPECT_EQ(APIManager::Instance->AudioManager.get(), audio);
}

// A first launch: the icons are still being made, and the splash stays until they are all done.
TEST_F(StartAppTest, SplashWaitsForTheItemIconsThenGoesOnAtTheNextFrame) {
  TempDir cache("velvetine-splash-icons");
  ItemIconBakeJob::Start(cache.Path(), nullptr);  // nothing cached, nothing to draw with: a few frames
  int frames = 0;
  // The 2000-frame bound keeps a bake that never finishes from hanging the run; the progress check
  // after the loop then reports it.
  while (ItemIconBakeJob::CurrentProgress() < 1 && frames < 2000) {
    EXPECT_EQ(Engine::Get().ActiveScene(), 0) << "left before the icons were ready, frame " << frames;
    Frame();
    ++frames;
  }
  // Without any waiting the splash would leave in its second frame. The loop looks at the scene
  // before each Frame, so the first look that could catch this happens at frames == 2, and the
  // bake must last at least three frames to reach it.
  ASSERT_GT(frames, 2) << "the bake took no frames: nothing was waited for";
  EXPECT_EQ(ItemIconBakeJob::CurrentProgress(), 1.0f);
  Frame();
  EXPECT_EQ(Engine::Get().ActiveScene(), 1);
}

TEST_F(StartAppTest, TheStartControlLeavesAtOnceAndTheAutomaticStepDoesNotRepeatIt) {
  GameObject* start = Engine::Get().FindRoot("Canvas")->FindChild("StartButton");
  ASSERT_NE(start, nullptr);
  Frame();
  // The click falls between the first frame and the second, the one in which the splash would go
  // on by itself, so both ways out meet in the next Frame.
  ASSERT_TRUE(start->GetComponent<Button>()->Click());
  Frame();
  EXPECT_EQ(Engine::Get().ActiveScene(), 1);
  // A second load of scene 1 would build another home screen, so the same pointer two seconds
  // later means a single load.
  GameObject* firstHome = APIManager::Instance->HomeScreen.get();
  Run(2.0);
  EXPECT_EQ(APIManager::Instance->HomeScreen.get(), firstHome) << "the dress-up scene was loaded once";
}

TEST_F(StartAppTest, TheSurvivingAudioObjectStartsOnlyWithTheHomeScreenAndStaysAlone) {
  // An empty but valid document lets the start-up end and show the home screen without depending
  // on any setting.
  web_.SetResponse(Settings::Current().configUrl, FakeWeb::Document(R"({"data": []})"));
  Run(1.6);
  ASSERT_EQ(Engine::Get().ActiveScene(), 1);
  ASSERT_TRUE(RunUntil([] { return APIManager::Instance->HomeScreen->IsActiveSelf(); }));
  Frame();
  ASSERT_TRUE(AudioManager::Inst);
  EXPECT_EQ(AudioManager::Inst->GetGameObject(), AudioObject());
  EXPECT_TRUE(AudioManager::Inst->sounsManagers.front().AudioSource->IsPlaying());

  // Going through the splash again (a second load of both scenes) builds no second audio object.
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Run(1.6);
  int audioObjects = 0;
  // The comparison adds 1 for a root with the name and 0 for the rest.
  for (GameObject* root : Engine::Get().Roots()) audioObjects += root->name == kAudioObjectName;
  EXPECT_EQ(audioObjects, 1);
}

TEST_F(StartAppTest, LoadingOverlayOpensWithTheLoaderAndCloses) {
  ASSERT_TRUE(Engine::Get().LoadSceneNow(1));
  auto* bar = static_cast<LoadingBar*>(Engine::Get().FindComponents(typeid(LoadingBar)).at(0));
  // Closing first makes the later checks meaningful: opening has to switch both objects on rather
  // than find them on already.
  bar->Close_Loading();
  EXPECT_FALSE(bar->Loading_Panel->IsActiveSelf());
  EXPECT_FALSE(bar->Loading->IsActiveSelf());
  bar->Open_Loading();
  EXPECT_TRUE(bar->Loading_Panel->IsActiveSelf());
  EXPECT_TRUE(bar->Loading->IsActiveSelf());
  auto* animator = bar->Loading->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "loader");
  EXPECT_GT(animator->StateLength("loader"), 0);
  Run(0.3);
  EXPECT_NE(bar->Loading->GetTransform()->localScale.x, 1.0f) << "the loader moves";
}

// A web whose document arrives only when the test lets it.
class HeldWeb : public Web {
 public:
  // Each request replaces the held one, so releasing answers the latest document request.
  PendingPtr<WebResult> Get(const std::string&) override {
    pending = std::make_shared<Pending<WebResult>>();
    return pending;
  }
  // Pictures stay pending for good and are left out of InFlight, which reports the document alone.
  PendingPtr<PictureResult> GetPicture(const std::string&) override {
    return std::make_shared<Pending<PictureResult>>();
  }
  void Pump() override {
    if (release && pending) pending->Resolve(FakeWeb::Document(R"({"data": []})"));
  }
  int InFlight() const override { return pending && !pending->IsDone() ? 1 : 0; }
  PendingPtr<WebResult> pending;
  bool release = false;
};

TEST_F(StartAppTest, ProgressCreepsWhileTheDocumentIsInFlightAndFillsWhenItEnds) {
  HeldWeb held;
  // Swapped in before the scene loads, so that the request made by the start-up lands in `held`.
  UseWeb(&held);
  ASSERT_TRUE(Engine::Get().LoadSceneNow(1));
  auto* progress = static_cast<LoadingProgress*>(Engine::Get().FindComponents(typeid(LoadingProgress)).at(0));
  Run(0.5);
  float early = progress->fill->FillAmount();
  Run(10);
  float late = progress->fill->FillAmount();
  EXPECT_GT(early, 0.05f);
  EXPECT_GT(late, early);
  // The second sample is taken after 10.5 s in all; the small margin allows for float rounding at
  // the ceiling.
  EXPECT_LT(late, LoadingProgress::kInFlightCeiling + 1e-4f) << "never claims to be done while waiting";
  EXPECT_TRUE(APIManager::Instance->LoadingPanel->IsActiveSelf());

  held.release = true;
  Frame();
  EXPECT_FALSE(APIManager::Instance->LoadingPanel->IsActiveSelf());
  EXPECT_FLOAT_EQ(progress->Progress(), 1.0f) << "the download ended";
  // `held` is a local, so the fixture's own web goes back in before it is destroyed.
  UseWeb(&web_);
}

}  // namespace
