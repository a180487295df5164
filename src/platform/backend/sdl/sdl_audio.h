// The audio backend on a real device, through SDL_mixer. Every voice owns one mixer channel and plays its
// clip as a decoded chunk; background music is a chunk on a channel too, rather than SDL_mixer's single
// music stream, so music, effects and voices share one interface and one set of rules.
// Without a sound device the game goes on silent (one log line) and the voices keep time like the
// headless backend, so game logic sees the same IsPlaying and Position either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"

struct Mix_Chunk;
struct MixerChannel;  // a voice's state shared with the mixer thread (sdl_audio.cpp)

class SdlAudio : public AudioBackend {
 public:
  // Starts SDL's audio and opens the mixer; on failure logs "Audio unavailable (<reason>); the game goes
  // on silent" once and runs silent. Only one SdlAudio may exist at a time.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True when no device could be opened and voices only keep time.
  bool Silent() const { return silent_; }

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
  // Silent: moves the voices' clocks. With a device: halts the channels whose clip has played out.
  void Advance(double seconds) override;

 private:
  struct Clip {
    std::string file;
    Mix_Chunk* chunk = nullptr;
  };

  MixerChannel* Find(VoiceId voice) const;
  // Halts a channel whose non-looping clip has played out, so it stops costing mixing time.
  void Reap(VoiceId voice);

  bool silent_ = true;
  bool sdlAudioStarted_ = false;
  double bytesPerSecond_ = 0;
  int silenceByte_ = 0;
  HeadlessAudio silentVoices_;  // the whole backend while silent
  std::vector<Clip> clips_;
  std::vector<std::unique_ptr<MixerChannel>> channels_;  // index = voice id = mixer channel
};
