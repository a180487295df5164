/*
 * Forwards playback calls to a backend voice that is created on the first Play and kept until the
 * source is destroyed. Before that the other calls do not create one: they do nothing, report
 * silence or only update the fields that the next Play passes on.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>

AudioSource::~AudioSource() {
  ReleaseVoice();
}

AudioBackend::VoiceId AudioSource::EnsureVoice() {
  if (voice_ < 0) voice_ = AudioBackend::Current().CreateVoice();
  return voice_;
}

void AudioSource::ReleaseVoice() {
  // OnDestroy and the destructor both come here; the reset to -1 makes the second call a no-op, so
  // a voice id that may have been reused is not freed twice.
  if (voice_ < 0) return;
  // Also run by the destructor, which must not throw: once the backend is removed its voices are gone too.
  if (AudioBackend* audio = Services::Find<AudioBackend>()) audio->DestroyVoice(voice_);
  voice_ = -1;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  ReleaseVoice();
}

void AudioSource::Play() {
  AudioBackend& audio = AudioBackend::Current();
  AudioBackend::VoiceId v = EnsureVoice();
  if (!clip) {
    // Playing without a clip also silences whatever the voice was still playing from before.
    audio.Stop(v);
    return;
  }
  audio.Play(v, clip->clipId, loop, volume);
}

void AudioSource::Pause() {
  if (voice_ >= 0) AudioBackend::Current().Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ >= 0) AudioBackend::Current().UnPause(voice_);
}

void AudioSource::Stop() {
  if (voice_ >= 0) AudioBackend::Current().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  return voice_ >= 0 && AudioBackend::Current().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
  // The field holds the clamped value, so 1.5 is stored as 1.0 and used by later plays.
  volume = std::clamp(v, 0.0f, 1.0f);
  if (voice_ >= 0) AudioBackend::Current().SetVolume(voice_, volume);
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  if (voice_ >= 0) AudioBackend::Current().SetLoop(voice_, loop);
}

double AudioSource::Time() const {
  return voice_ >= 0 ? AudioBackend::Current().Position(voice_) : 0;
}

REGISTER_TYPE(AudioSource) {
  type.Field("clip", &AudioSource::clip);
  type.Field("loop", &AudioSource::loop);
  type.Field("volume", &AudioSource::volume);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Property("isPlaying", &AudioSource::IsPlaying);
  type.Property("time", &AudioSource::Time);
  type.Op("Play", &AudioSource::Play);
  type.Op("Pause", &AudioSource::Pause);
  type.Op("UnPause", &AudioSource::UnPause);
  type.Op("Stop", &AudioSource::Stop);
}
