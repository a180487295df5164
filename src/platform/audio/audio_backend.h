// The audio device as the engine's sound sources see it: clips loaded once, and voices (one per sound
// source) that play a clip from its beginning, pause, stop, loop and report their position.
// Reached through AudioBackend::Current(); start-up installs the SDL one, tests and the automation
// driver a HeadlessAudio, which keeps time on the engine's virtual clock. All calls on the main thread.
#pragma once

#include <string>

#include "platform/services/services.h"

// One sound clip as the catalogue lists it.
struct ClipInfo {
  std::string name;   // what the game calls it; for a compliment, the text the result screen shows
  std::string file;   // path of the Ogg Vorbis file
  double length = 0;  // seconds, as recorded in the catalogue (a backend that decodes may refine it)
};

class AudioBackend {
 public:
  using VoiceId = int;

  virtual ~AudioBackend() = default;

  // Loads a clip (loading the same file again returns the same id); the clip id (>= 0), or -1 with a
  // log line when the file is missing or cannot be decoded.
  virtual int LoadClip(const ClipInfo& clip) = 0;
  // The same, but a backend that decodes may do so on another thread: the id comes back at once (-1 only
  // for a missing file) and the clip plays once it is ready, as the backend says. Loads at once by default.
  virtual int LoadClipInBackground(const ClipInfo& clip) { return LoadClip(clip); }
  // Seconds of the clip; 0 for an unknown id.
  virtual double ClipLength(int clipId) const = 0;

  // A new, stopped voice; one per sound source.
  virtual VoiceId CreateVoice() = 0;
  // Stops the voice and frees it; its id may be handed out again. Unknown ids are ignored.
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Plays `clipId` on the voice from its beginning, replacing whatever it played; an unknown clip id
  // (such as the -1 of a failed load) leaves the voice stopped. Volume is 0..1 (clamped).
  virtual void Play(VoiceId voice, int clipId, bool loop, float volume) = 0;
  // Holds a playing voice where it is; anything else is left alone.
  virtual void Pause(VoiceId voice) = 0;
  // Resumes a paused voice from where it was held; anything else is left alone.
  virtual void UnPause(VoiceId voice) = 0;
  // Stops the voice and rewinds it to the beginning.
  virtual void Stop(VoiceId voice) = 0;
  // Volume 0..1 (clamped), effective at once and kept for the next Play.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Whether the current play wraps at the clip's end; effective at once (switching it off lets the
  // current pass finish) and overridden by the next Play's own flag.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  // True while the voice sounds: false when paused, stopped, or past the end of a clip it does not loop.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip; held while paused, 0 when stopped or ended.
  virtual double Position(VoiceId voice) const = 0;

  // Called once per frame with the frame's time. The headless backend moves its voices' clocks by it;
  // a real device keeps its own time and only tidies up finished voices.
  virtual void Advance(double seconds) = 0;

  // The engine's frame advances the installed backend once per frame, in every kind of run.
  void PumpFrame(double unscaledSeconds) { Advance(unscaledSeconds); }

  // The installed backend (see platform/services/services.h); start-up installs one before any sound
  // source exists. MissingService when there is none.
  static AudioBackend& Current() { return Services::Get<AudioBackend>(); }
  // Installs `backend` (not owned) as Current(); nullptr uninstalls.
  static void Install(AudioBackend* backend) { Services::Install(backend); }
};
