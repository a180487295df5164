// Raw pointer events between frames become each frame's touches, with phases and per-frame deltas.
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {
class InputTest : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

void ExpectTouch(int index, int finger, TouchPhase phase, glm::vec2 position, glm::vec2 delta) {
  Touch t = Input::GetTouch(index);
  EXPECT_EQ(t.fingerId, finger) << "touch " << index;
  EXPECT_EQ(t.phase, phase) << "touch " << index;
  EXPECT_EQ(t.position, position) << "touch " << index;
  EXPECT_EQ(t.deltaPosition, delta) << "touch " << index;
}
}  // namespace

TEST_F(InputTest, PhasesAndDeltasFrameByFrame) {
  Input::PointerDown(0, {10, 10});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  ExpectTouch(0, 0, TouchPhase::Began, {10, 10}, {0, 0});

  Input::PointerMove(0, {12, 10});
  Input::PointerMove(0, {15, 10});
  Input::BeginFrame();
  ExpectTouch(0, 0, TouchPhase::Moved, {15, 10}, {5, 0});

  Input::BeginFrame();
  ExpectTouch(0, 0, TouchPhase::Stationary, {15, 10}, {0, 0});

  Input::PointerDown(7, {100, 100});
  Input::PointerMove(0, {15, 20});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  ExpectTouch(0, 0, TouchPhase::Moved, {15, 20}, {0, 10});  // in the order the fingers went down
  ExpectTouch(1, 7, TouchPhase::Began, {100, 100}, {0, 0});

  Input::PointerUp(0, {18, 20});
  Input::BeginFrame();
  ExpectTouch(0, 0, TouchPhase::Ended, {18, 20}, {3, 0});
  ExpectTouch(1, 7, TouchPhase::Stationary, {100, 100}, {0, 0});

  Input::BeginFrame();  // the lifted finger is gone
  ASSERT_EQ(Input::TouchCount(), 1);
  ExpectTouch(0, 7, TouchPhase::Stationary, {100, 100}, {0, 0});
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, QuickTapsAreSpreadOverFramesAndStrayEventsIgnored) {
  Input::PointerMove(3, {5, 5});  // hovering mouse: not down, ignored
  Input::PointerUp(3, {5, 5});
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // Down, up, down, up before one frame: two taps, one phase per frame, in order.
  Input::PointerDown(0, {1, 1});
  Input::PointerUp(0, {1, 1});
  Input::PointerDown(0, {2, 2});
  Input::PointerUp(0, {2, 2});
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  const glm::vec2 where[] = {{1, 1}, {1, 1}, {2, 2}, {2, 2}};
  for (int frame = 0; frame < 4; ++frame) {
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1) << "frame " << frame;
    EXPECT_EQ(Input::GetTouch(0).phase, expected[frame]) << "frame " << frame;
    EXPECT_EQ(Input::GetTouch(0).position, where[frame]) << "frame " << frame;
  }
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // A second down of a finger that is down is a move.
  Input::PointerDown(1, {0, 0});
  Input::BeginFrame();
  Input::PointerDown(1, {4, 0});
  Input::BeginFrame();
  ExpectTouch(0, 1, TouchPhase::Moved, {4, 0}, {4, 0});
}
