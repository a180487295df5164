// The celebration effects as point particles: confetti bursting up and fluttering down, sparkles twinkling
// around the emitter, and hearts rising and swaying. Every particle is a pure function of the effect's seed,
// its index and the time since the effect began, so the same effect looks the same at the same moment.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/engine/color.h"
#include "platform/render/particle_system.h"

struct EffectSample {
  ParticleSystem::Kind kind = ParticleSystem::Kind::Confetti;
  uint32_t seed = 0;
  float elapsed = 0;  // seconds since Play
  float duration = 2.5f;
  int count = 120;
  std::span<const Color> palette;  // empty: the kind's own colours
  glm::vec3 origin{0};             // the emitter's world position
  float scale = 1;                 // the emitter's world size
  glm::vec3 cameraRight{1, 0, 0};  // hearts are drawn upright on screen
};

// Appends the particles the effect shows at its elapsed time (none before 0 or after its duration).
void AppendEffectParticles(const EffectSample& effect, std::vector<GlParticle>& out);
// Particles a heart is made of (two tilted bars meeting at the bottom point).
inline constexpr int kParticlesPerHeart = 2;
