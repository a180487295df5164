// Game time as the engine feeds it: one value per frame, real time in the window, a fixed virtual step in
// tests and the automation driver. Gameplay reads time only from here.
#pragma once

#include <cstdint>

class Time {
 public:
  // Scaled seconds since the first frame, and of the current frame (or of the current physics step inside
  // FixedUpdate).
  static double Now() { return now_; }
  static float DeltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
  // Seconds unaffected by the time scale.
  static double UnscaledNow() { return unscaledNow_; }
  static float UnscaledDeltaTime() { return unscaledDelta_; }
  static float FixedDeltaTime() { return fixedDelta_; }
  static float TimeScale() { return scale_; }
  static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  static uint64_t FrameCount() { return frames_; }

  // The longest frame the game plays: a stalled frame (a debugger, a dragged window) is played as this.
  static constexpr float kMaxFrameSeconds = 0.25f;

  // Engine only.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void SetInFixedStep(bool inFixed) { inFixed_ = inFixed; }

 private:
  static inline double now_ = 0, unscaledNow_ = 0;
  static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f, scale_ = 1;
  static inline bool inFixed_ = false;
  static inline uint64_t frames_ = 0;
};
