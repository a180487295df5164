// The audio backend on a real device, through SDL_mixer. Every voice owns one mixer channel and plays its
// clip as a decoded chunk. A long clip (a music track) is streamed instead: SDL_mixer's one music stream
// reads it from its file as it plays, so a launch does not decode minutes of sound up front nor keep them
// in memory; a second voice wanting a streamed clip while the stream is busy gets it decoded as a chunk.
// Music, effects and voices share one interface and one set of rules either way.
// Without a sound device the game goes on silent (one log line) and the voices keep time like the
// headless backend, so game logic sees the same IsPlaying and Position either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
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
  // Clips longer than this are streamed.
  static constexpr double kStreamAboveSeconds = 8;

  struct Clip {
    std::string file;
    Mix_Chunk* chunk = nullptr;  // decoded; for a streamed clip only once a second voice needed it
    Mix_Music* music = nullptr;  // streamed
  };

  MixerChannel* Find(VoiceId voice) const;
  bool Streaming(VoiceId voice) const { return voice >= 0 && voice == streamVoice_; }
  // Decodes clip `clipId` as a chunk if it is not yet; false with a log line when it cannot be.
  bool Decode(int clipId);
  void PlayStream(VoiceId voice, int clipId, bool loop, float volume);
  // Halts a channel whose non-looping clip has played out, so it stops costing mixing time.
  void Reap(VoiceId voice);

  bool silent_ = true;
  bool sdlAudioStarted_ = false;
  double bytesPerSecond_ = 0;
  int silenceByte_ = 0;
  HeadlessAudio silentVoices_;  // the whole backend while silent
  std::vector<Clip> clips_;
  std::vector<std::unique_ptr<MixerChannel>> channels_;  // index = voice id = mixer channel
  VoiceId streamVoice_ = -1;                             // the voice playing the music stream, if any
  int streamClip_ = -1;
  bool streamLoop_ = false;
};
