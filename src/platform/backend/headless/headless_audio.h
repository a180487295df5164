// The audio backend of tests and the automation driver: no sound, only bookkeeping. Each voice keeps a
// clock that Advance() moves, so a clip ends, wraps or holds exactly as it would on a device, using the
// lengths the catalogue records. The SDL backend reuses it when the machine has no sound device.
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

class HeadlessAudio : public AudioBackend {
 public:
  // Accepts a clip whose file exists and whose length is known and positive.
  int LoadClip(const ClipInfo& clip) override;
  double ClipLength(int clipId) const override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, int clipId, bool loop, float volume) override;
  void Pause(VoiceId voice) override;
  void UnPause(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  // Moves every playing voice on by `seconds` (negative or non-finite values are ignored).
  void Advance(double seconds) override;

  // Inspection for tests and the automation driver.
  // The clip the voice was last asked to play (-1 if none or unknown voice).
  int CurrentClip(VoiceId voice) const;
  // The voice's volume (0 for an unknown voice).
  float Volume(VoiceId voice) const;
  // True while the voice is held by Pause.
  bool IsPaused(VoiceId voice) const;
  // The clip as loaded; nullptr for an unknown id.
  const ClipInfo* Clip(int clipId) const;

 private:
  enum class State { kStopped, kPlaying, kPaused };
  struct Voice {
    bool alive = false;
    int clip = -1;
    bool loop = false;
    float volume = 1.0f;
    double position = 0;
    State state = State::kStopped;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::vector<ClipInfo> clips_;
  std::vector<Voice> voices_;
};
