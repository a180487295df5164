// The frame wait: it lasts the frame's time while things move (an event waiting changes nothing), and on a
// still screen it ends as soon as an event arrives, leaving the event for the next frame to read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/backend/sdl/frame_pacer.h"
#include "platform/backend/sdl/sdl_app.h"

namespace {
class FramePacerTest : public testing::Test {
 protected:
  void SetUp() override {
    // With a display SDL waits on its connection; without one, on its own queue: both must behave alike.
    const Uint32 systems = DisplayAvailable() ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
    ASSERT_EQ(SDL_Init(systems), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  static void PushUserEvent() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
  static double Since(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
};

TEST_F(FramePacerTest, AMovingFrameKeepsItsTimeEvenWithAnEventWaiting) {
  PushUserEvent();
  const Uint64 start = SDL_GetPerformanceCounter();
  EXPECT_EQ(FramePacer::WaitUntil(start, 0.05, /*wakeForEvents=*/false), FramePacer::Woke::OnTime);
  EXPECT_GE(Since(start), 0.05);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
  // A frame already late does not wait at all.
  EXPECT_EQ(FramePacer::WaitUntil(start, 0.01, false), FramePacer::Woke::OnTime);
}

TEST_F(FramePacerTest, AStillFrameWaitsItsTimeThenWakesForAnEventThatArrivesOrWaits) {
  Uint64 start = SDL_GetPerformanceCounter();
  EXPECT_EQ(FramePacer::WaitUntil(start, 0.05, /*wakeForEvents=*/true), FramePacer::Woke::OnTime);
  EXPECT_GE(Since(start), 0.05);

  // An event from another thread in the middle of a long wait ends it, and stays queued.
  std::thread late([] {
    SDL_Delay(30);
    PushUserEvent();
  });
  start = SDL_GetPerformanceCounter();
  EXPECT_EQ(FramePacer::WaitUntil(start, 30, true), FramePacer::Woke::ForEvent);
  late.join();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
  // One already waiting ends the wait at once.
  EXPECT_EQ(FramePacer::WaitUntil(SDL_GetPerformanceCounter(), 30, true), FramePacer::Woke::ForEvent);
}
}  // namespace
