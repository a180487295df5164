// A particle effect (confetti, sparkles): shown and played by the game, simulated and drawn by the renderer.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

class ParticleSystem : public Component {
 public:
  enum class Kind { Confetti, Sparkles, Hearts };
  Kind kind = Kind::Confetti;
  float duration = 2.5f;
  int count = 120;
  std::vector<Color> palette;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Elapsed() const { return elapsed_; }
  uint32_t Seed() const { return seed_; }
  void Update() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  uint32_t seed_ = 0;
};
