// A figure left alone comes to rest (her bones stop changing, so a still screen draws nothing new), slows
// down and wakes up without a jolt, wakes at a touch or the back key, and never rests in a dance.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/animator_rest.h"
#include "support/engine_fixture.h"

namespace {
std::shared_ptr<AnimationClip> Swing(const char* name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  BoneTrack track{"Hips", {}, {}};
  for (int i = 0; i <= 8; ++i) {
    const float t = length * i / 8;
    track.rotations.push_back({t, glm::angleAxis(glm::radians(i % 2 ? 10.0f : -10.0f), glm::vec3(0, 1, 0))});
  }
  clip->tracks.push_back(track);
  return clip;
}

class AnimatorRestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
    LoadScene([this] {
      GameObject* doll = GameObject::Create("Doll");
      hips = GameObject::Create("Hips", doll)->GetTransform();
      animator = doll->AddComponent<Animator>();
      animator->states["Idle_Pose"] = Swing("Idle_Pose", 4, true);
      animator->states["Dance"] = Swing("Dance", 12, false);
      animator->Play("Idle_Pose");
      rest = doll->AddComponent<AnimatorRest>();
    });
  }
  void TearDown() override {
    Input::Reset();
    EngineTest::TearDown();
  }
  // A tap: down in one frame, up in the next.
  void Tap() {
    Input::PointerDown(0, {100, 100});
    Frame();
    Input::PointerUp(0, {100, 100});
    Frame();
  }
  // How far the state's clock moved in each of `frames` frames.
  std::vector<float> Steps(int frames) {
    std::vector<float> steps;
    for (int i = 0; i < frames; ++i) {
      const float before = animator->StateTime();
      Frame();
      steps.push_back(animator->StateTime() - before);
    }
    return steps;
  }

  Transform* hips = nullptr;
  Animator* animator = nullptr;
  AnimatorRest* rest = nullptr;
};

TEST_F(AnimatorRestTest, LeftAloneSheSlowsToRestWithoutAJoltAndATouchWakesHerTheSameWay) {
  Run(rest->quietSeconds - 0.1);
  EXPECT_EQ(rest->Pace(), 1);
  // Settling: every frame moves her clock less than the one before, until it stands still.
  const int settleFrames = static_cast<int>(rest->settleSeconds / kStep) + 6;
  std::vector<float> settling = Steps(settleFrames + 6);
  EXPECT_NEAR(settling.front(), kStep, 1e-6);
  for (size_t i = 1; i < settling.size(); ++i) ASSERT_LE(settling[i], settling[i - 1] + 1e-7f) << i;
  for (size_t i = 1; i + 1 < settling.size(); ++i)  // no step down bigger than a small share of a frame
    ASSERT_LT(settling[i - 1] - settling[i], kStep * 0.05f) << i;
  EXPECT_EQ(settling.back(), 0);
  EXPECT_EQ(rest->Pace(), 0);

  // At rest her bones are exactly the same frame after frame: the picture does not change.
  const glm::quat still = hips->localRotation;
  Run(5);
  EXPECT_EQ(hips->localRotation, still);

  // A touch wakes her at once and brings her to full speed within the wake time, again without a jolt.
  Input::PointerDown(0, {100, 100});
  std::vector<float> waking = Steps(static_cast<int>(rest->wakeSeconds / kStep) + 4);
  EXPECT_GT(waking.front(), 0);
  for (size_t i = 1; i < waking.size(); ++i) ASSERT_GE(waking[i] + 1e-7f, waking[i - 1]) << i;
  EXPECT_NEAR(waking.back(), kStep, 1e-6);
  EXPECT_NE(hips->localRotation, still);
  Input::PointerUp(0, {100, 100});
  Frame();
  // Held down counts as playing too: the quiet time starts when the finger lifts.
  EXPECT_LT(rest->QuietFor(), 2 * kStep);
}

TEST_F(AnimatorRestTest, TheBackKeyWakesHerAndADanceNeverRests) {
  Run(rest->quietSeconds + rest->settleSeconds + 0.5);
  ASSERT_EQ(rest->Pace(), 0);
  Input::PressBack();
  Run(rest->wakeSeconds + 0.1);
  EXPECT_EQ(rest->Pace(), 1);

  // A dance longer than the quiet time plays to its end at full speed...
  animator->Play("Dance");
  Run(12);
  EXPECT_NEAR(animator->StateTime(), 12, 0.05);
  EXPECT_EQ(rest->Pace(), 1);
  // ...and the quiet time counts from when she is back in a loop.
  animator->Play("Idle_Pose");
  Run(rest->quietSeconds - 0.5);
  EXPECT_EQ(rest->Pace(), 1);
  Run(1 + rest->settleSeconds);
  EXPECT_EQ(rest->Pace(), 0);
}

TEST_F(AnimatorRestTest, ASpeedSetOnTheAnimatorStaysItsOwn) {
  // Pictures that hold her still set the speed to 0; resting and waking must not start her again.
  animator->speed = 0;
  const float start = animator->StateTime();
  Run(rest->quietSeconds + rest->settleSeconds + 1);
  Tap();
  Run(1);
  EXPECT_EQ(animator->StateTime(), start);
  EXPECT_EQ(animator->speed, 0);
}
}  // namespace
