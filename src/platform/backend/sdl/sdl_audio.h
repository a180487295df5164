// The audio backend on a real device, through SDL_mixer. Every voice owns one mixer channel and plays its
// clip as a decoded chunk. A long clip (a music track) is streamed instead: SDL_mixer's one music stream
// reads it from its file as it plays, so a launch does not decode minutes of sound up front nor keep them
// in memory; a second voice wanting a streamed clip while the stream is busy gets it decoded as a chunk.
// Music, effects and voices share one interface and one set of rules either way.
// Clips loaded in the background are decoded on the loader's thread (sdl_audio_loader.h) and handed back
// through the main-thread queue. A voice asked to play a clip that is not ready yet counts as playing from
// its beginning and starts for real the moment the clip arrives, if it loops or was asked for at most
// kLateStartSeconds before; a one-shot sound whose moment has passed by then is not played late, and the
// voice ends as if it had played.
// Without a sound device the game goes on silent (one log line) and the voices keep time like the
// headless backend, so game logic sees the same IsPlaying and Position either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/sdl_audio_loader.h"

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct MixerChannel;  // a voice's state shared with the mixer thread (sdl_audio.cpp)

class SdlAudio : public AudioBackend {
 public:
  // Starts SDL's audio and opens the mixer; on failure logs "Audio unavailable (<reason>); the game goes
  // on silent" once and runs silent. Only one SdlAudio may exist at a time. The loader's notes go through
  // `post` (the main-thread queue unless a test gives its own).
  explicit SdlAudio(SdlAudioLoader::Post post = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True when no device could be opened and voices only keep time.
  bool Silent() const { return silent_; }

  // Loads the clip and waits for it: -1 with a log line when it cannot be decoded.
  int LoadClip(const ClipInfo& clip) override;
  // Returns at once; the clip is decoded on the loader's thread. Until then its length is the catalogue's.
  int LoadClipInBackground(const ClipInfo& clip) override;
  // True once the clip has been taken back from the loader (decoded, or failed); main thread.
  bool ClipSettled(int clipId) const;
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
  // A one-shot sound whose clip arrives later than this after it was asked for is not played.
  static constexpr double kLateStartSeconds = 0.25;

  enum class ClipState { Loading, Ready, Failed };
  struct Clip {
    std::string name;
    std::string file;
    double listedLength = 0;     // the catalogue's, until the clip is loaded
    Mix_Chunk* chunk = nullptr;  // decoded; for a streamed clip only once a second voice needed it
    Mix_Music* music = nullptr;  // streamed
    ClipState state = ClipState::Loading;
  };

  MixerChannel* Find(VoiceId voice) const;
  bool Streaming(VoiceId voice) const { return voice >= 0 && voice == streamVoice_; }
  // Decodes clip `clipId` as a chunk if it is not yet; false with a log line when it cannot be.
  bool Decode(int clipId);
  void PlayStream(VoiceId voice, int clipId, bool loop, float volume);
  // Halts a channel whose non-looping clip has played out, so it stops costing mixing time.
  void Reap(VoiceId voice);
  // Takes every clip the loader has finished, and starts the voices that were waiting for them.
  void TakeLoadedClips();
  void StartWaitingVoices(int clipId);
  void StartPlay(VoiceId voice, int clipId, bool loop, float volume);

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
  // The loader's notes reach this backend only while it lives (they may run after it is gone).
  std::shared_ptr<SdlAudio*> self_ = std::make_shared<SdlAudio*>(this);
  std::unique_ptr<SdlAudioLoader> loader_;  // while the mixer is open
};
