// Routines and delayed calls: when they resume, and when they stop.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace {

// Steps coroutines and delayed calls frame by frame and reads from plain counters what ran. Each
// test puts a Runner on a new object, starts a routine or queues a call, moves the clock with
// Frame or Run, then checks steps, resumedFrame or the returned handle. The first part of a
// routine runs inside StartCoroutine, so the counter can move before the first frame. Hiding,
// destroying, stopping and cancelling come between frames, and the frames that follow show whether
// anything still runs.
class Runner : public Component {
 public:
  int steps = 0;
  uint64_t resumedFrame = 0;
  bool after = false;

  Routine Waits(WaitAwaiter awaiter) {
    ++steps;
    co_await awaiter;
    resumedFrame = Time::FrameCount();
    ++steps;
  }
  // The wait yields a reference to the resolved value, so steps stays 0 until the result is there.
  Routine Downloads(PendingPtr<int> pending) {
    int& v = co_await Until(pending);
    steps = v;
  }
  // Has no end of its own, so it stops only from outside. It counts once at the start and once for
  // each resume.
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  // The last increment lies behind a second wait, so steps stays 0 if the routine was dropped
  // there.
  Routine HidesItself() {
    co_await NextFrame();
    GetGameObject()->SetActive(false);
    after = true;  // runs on: a routine stops at its next wait, not in the middle of a step
    co_await NextFrame();
    ++steps;
  }
  void Tick() { ++steps; }
  // Adds 100 where Tick adds 1, so the sum tells which calls ran: 101 means one of each.
  void Other() { steps += 100; }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, WaitsResumeAtTheRightFrame) {
  struct Case {
    const char* name;
    WaitAwaiter wait;
    uint64_t frame;  // frame count at which the routine resumes; it starts before frame 1
  };
  for (const Case& c :
       {Case{"Wait(0)", Wait(0), 1}, Case{"NextFrame", NextFrame(), 1}, Case{"Wait(0.1)", Wait(0.1), 6},
        Case{"Wait(1)", Wait(1), 60}, Case{"EndOfFrame", EndOfFrame(), 0}}) {
    SCOPED_TRACE(c.name);
    // The expected frames are absolute counts, so each case needs the clock back at its start.
    Engine::Reset();
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits(c.wait));
    EXPECT_EQ(r->steps, 1) << "runs at once up to its first wait";
    // Zero marks the end-of-frame wait, which is over within frame 1 itself.
    if (c.frame == 0) {
      Frame();
      EXPECT_EQ(r->steps, 2);
      EXPECT_EQ(r->resumedFrame, 1u);
      continue;
    }
    // Stops one frame short to show the routine is not early: Wait(0.1) gets 5 frames here and
    // resumes in the sixth. For a target of 1 the loop does nothing.
    for (uint64_t f = 1; f < c.frame; ++f) Frame();
    EXPECT_EQ(r->steps, 1);
    Frame();
    EXPECT_EQ(r->steps, 2);
    EXPECT_EQ(r->resumedFrame, c.frame);
  }
}

TEST_F(RoutineTest, APendingDownloadResumesOnceResolved) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto pending = std::make_shared<Pending<int>>();
  r->StartCoroutine(r->Downloads(pending));
  Frame();
  EXPECT_EQ(r->steps, 0);
  pending->Resolve(42);
  Frame();
  EXPECT_EQ(r->steps, 42);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsHiddenOrDestroyed) {
  // Kind 0 hides the object itself, 1 hides its parent and 2 destroys the parent together with the
  // child.
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    Engine::Reset();
    auto* parent = GameObject::Create("parent");
    auto* r = GameObject::Create("r", parent)->AddComponent<Runner>();
    RoutineHandle h = r->StartCoroutine(r->Forever());
    Frame();
    EXPECT_EQ(r->steps, 2);
    if (kind == 0) r->GetGameObject()->SetActive(false);
    if (kind == 1) parent->SetActive(false);
    if (kind == 2) Engine::Get().Destroy(parent);
    Frame();
    Frame();
    EXPECT_FALSE(h.IsRunning());
    // After the destroy r no longer points to a live component, so only the handle may be asked.
    if (kind < 2) {
      EXPECT_EQ(r->steps, 2);
      // Showing the object again does not bring the routine back.
      r->GetGameObject()->SetActive(true);
      parent->SetActive(true);
      Frame();
      EXPECT_EQ(r->steps, 2);
    }
  }
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Forever());
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(r->steps, 2);
}

TEST_F(RoutineTest, ARoutineThatHidesItsObjectEndsAtItsNextWait) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartCoroutine(r->HidesItself());
  Frame();
  // This frame would reach the last increment if the routine were still alive.
  Frame();
  EXPECT_TRUE(r->after);
  EXPECT_EQ(r->steps, 0);
}

TEST_F(RoutineTest, ARoutineIsRefusedOnAHiddenObject) {
  auto* obj = GameObject::Create("hidden");
  auto* r = obj->AddComponent<Runner>();
  obj->SetActive(false);
  RoutineHandle h = r->StartCoroutine(r->Forever());
  EXPECT_FALSE(h.IsRunning());
  // Not even the part before the first wait ran.
  EXPECT_EQ(r->steps, 0);
  EXPECT_TRUE(LogContains("game object 'hidden' is inactive"));
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  RoutineHandle a = r->StartCoroutine(r->Forever());
  RoutineHandle b = r->StartCoroutine(r->Forever());
  r->StopCoroutine(a);
  Frame();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  // Both routines count once at their start, then only b counts in the frame: 2 + 1 = 3.
  EXPECT_EQ(r->steps, 3);
}

TEST_F(RoutineTest, DelayedCallsRunOnceKeyedByOperationAndAlsoWhileHidden) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // Queued in the opposite order to their due times, and both fall due while the object is hidden.
  r->Invoke(&Runner::Tick, 1.0);
  r->Invoke(&Runner::Other, 0.5);
  r->GetGameObject()->SetActive(false);
  Run(0.5);
  EXPECT_EQ(r->steps, 100);
  EXPECT_TRUE(r->IsInvoking(&Runner::Tick));
  EXPECT_FALSE(r->IsInvoking(&Runner::Other));
  Run(0.5);
  EXPECT_EQ(r->steps, 101);
  Run(2);
  EXPECT_EQ(r->steps, 101);
}

TEST_F(RoutineTest, CancelInvokeCancelsOnlyThatOperation) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->Invoke(&Runner::Tick, 1.0);
  // Two calls of the same operation are pending, and one cancel removes both: the result is 100,
  // not 101 or 102.
  r->Invoke(&Runner::Tick, 1.0);
  r->Invoke(&Runner::Other, 1.0);
  r->CancelInvoke(&Runner::Tick);
  Run(1.1);
  EXPECT_EQ(r->steps, 100);
}

TEST_F(RoutineTest, RepeatingCallsAndDestroyCancels) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->InvokeRepeating(&Runner::Tick, 1.0, 1.0);
  // Runs a little past the third call, due at 1, 2 and 3 seconds.
  Run(3.05);
  EXPECT_EQ(r->steps, 3);
  Ref<Runner> ref = r;
  Engine::Get().Destroy(r->GetGameObject());
  // Covers the times of the next two calls, at 4 and 5 seconds, with the component already gone.
  Run(2);
  EXPECT_FALSE(ref);
}

}  // namespace
