// The record of run-wide flags: whether an ArrayManager has registered, and whether the item drawer's
// opening glide runs. Not saved; false at every launch.
#pragma once

struct PlayerManagment {
  static inline bool IsArrayManager = false;
  static inline bool IsScrolllerp = false;

  // Both flags back to false: a fresh launch.
  static void ResetToLaunchValues();
};
