// A sound source: the component that plays one clip at a time on its own voice of the audio backend.
// The voice is taken from the installed backend when the source first needs it and given back when the
// component is destroyed; the backend must outlive its sources.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1.0f;       // 0..1; a change reaches a playing voice through SetVolume
  bool playOnAwake = false;  // true: plays `clip` when the component is created

  ~AudioSource() override;

  // Plays `clip` from its beginning with `loop` and `volume`; silent (not playing) without a clip.
  void Play();
  // Holds the playing clip where it is; a paused source does not count as playing.
  void Pause();
  // Resumes a paused clip where it was held.
  void UnPause();
  // Stops and rewinds.
  void Stop();
  // True while the clip sounds (not paused, stopped or finished).
  bool IsPlaying() const;
  // Sets `volume` and applies it to the voice at once.
  void SetVolume(float v);
  // Sets `loop` and applies it to the current play at once.
  void SetLoop(bool l);
  // Seconds into the clip.
  double Time() const;

  // The backend voice, or -1 before the source first needed one.
  AudioBackend::VoiceId Voice() const { return voice_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  AudioBackend::VoiceId EnsureVoice();
  void ReleaseVoice();

  AudioBackend::VoiceId voice_ = -1;
};
