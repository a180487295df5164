/*
 * Keeps a clock that Update advances until duration; Play restarts it with a new seed.
 */
#include "platform/render/particle_system.h"

#include "platform/engine/time.h"

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++seed_;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Update() {
  if (!playing_) return;
  elapsed_ += Time::DeltaTime();
  if (elapsed_ >= duration) playing_ = false;
}
