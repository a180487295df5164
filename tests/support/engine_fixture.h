// A fresh launch of the engine for each test, with virtual time and the default settings installed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/engine.h"

class EngineTest : public testing::Test {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  // One frame of virtual time.
  void Frame(float seconds = kStep) { Engine::Get().Step(seconds); }
  // Frames until `seconds` of virtual time have passed.
  void Run(double seconds);
  // Builds a one-off scene and loads it.
  void LoadScene(std::function<void()> build);
  // Whether a log line written since the test began contains `text`.
  bool LogContains(const std::string& text) const;

 private:
  uint64_t logStart_ = 0;
};
