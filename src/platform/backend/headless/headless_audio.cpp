/*
 * Imitates playback by counting time. Clip and voice ids are indexes into two vectors: LoadClip
 * fills the first, CreateVoice the second, and Play ties a voice to a clip. Advance then moves the
 * playing voices on and ends or wraps them, which the queries report. Calls with an unknown or
 * destroyed voice do nothing or return a neutral value.
 */
#include "platform/backend/headless/headless_audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace {

float ClampVolume(float volume) {
  // Infinity and NaN become silence; std::clamp alone would let NaN through. 1.5 becomes 1.
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

int HeadlessAudio::LoadClip(const ClipInfo& clip) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    // The same file gives the same id again, with the name and length of its first load.
    if (clips_[i].file == clip.file) return static_cast<int>(i);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(clip.file, error)) {
    Log::Write("Audio clip \"" + clip.name + "\": no file " + clip.file);
    return -1;
  }
  // Advance divides by the length through fmod, so zero or a non-finite value must not get in.
  if (!std::isfinite(clip.length) || clip.length <= 0) {
    Log::Write("Audio clip \"" + clip.name + "\": its length is unknown; the catalogue must record it");
    return -1;
  }
  clips_.push_back(clip);
  return static_cast<int>(clips_.size() - 1);
}

double HeadlessAudio::ClipLength(int clipId) const {
  const ClipInfo* clip = Clip(clipId);
  return clip ? clip->length : 0;
}

const ClipInfo* HeadlessAudio::Clip(int clipId) const {
  if (clipId < 0 || clipId >= static_cast<int>(clips_.size())) return nullptr;
  return &clips_[clipId];
}

AudioBackend::VoiceId HeadlessAudio::CreateVoice() {
  // Takes the first dead slot before growing, so the id of a destroyed voice can come back for a
  // new one.
  auto freeSlot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.alive; });
  if (freeSlot == voices_.end()) freeSlot = voices_.insert(voices_.end(), Voice{});
  *freeSlot = Voice{};
  freeSlot->alive = true;
  return static_cast<VoiceId>(freeSlot - voices_.begin());
}

void HeadlessAudio::DestroyVoice(VoiceId voice) {
  // The slot is cleared, not erased, which keeps the ids of the other voices valid.
  if (Voice* v = Find(voice)) *v = Voice{};
}

HeadlessAudio::Voice* HeadlessAudio::Find(VoiceId voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].alive) return nullptr;
  return &voices_[voice];
}

const HeadlessAudio::Voice* HeadlessAudio::Find(VoiceId voice) const {
  return const_cast<HeadlessAudio*>(this)->Find(voice);
}

void HeadlessAudio::Play(VoiceId voice, int clipId, bool loop, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  // An unknown clip leaves the voice stopped with clip -1 and ends whatever it was playing.
  const bool known = Clip(clipId) != nullptr;
  v->clip = known ? clipId : -1;
  v->loop = loop;
  v->volume = ClampVolume(volume);
  v->position = 0;
  v->state = known ? State::kPlaying : State::kStopped;
}

void HeadlessAudio::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (v && v->state == State::kPlaying) v->state = State::kPaused;
}

void HeadlessAudio::UnPause(VoiceId voice) {
  Voice* v = Find(voice);
  if (v && v->state == State::kPaused) v->state = State::kPlaying;
}

void HeadlessAudio::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // The clip, volume and loop flag stay as they were; only the clock goes back.
  v->state = State::kStopped;
  v->position = 0;
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

void HeadlessAudio::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::kPlaying;
}

double HeadlessAudio::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  // A paused voice still reports where it was held.
  return v && v->state != State::kStopped ? v->position : 0;
}

void HeadlessAudio::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  for (Voice& v : voices_) {
    if (!v.alive || v.state != State::kPlaying) continue;
    // The index is valid because only Play starts a voice, with a known clip, and clips_ never
    // shrinks.
    const double length = clips_[v.clip].length;
    v.position += seconds;
    if (v.position < length) continue;
    if (v.loop) {
      // Keeps the remainder, even over several rounds: a 2 s clip at 1.5 s moved by 5 s reaches
      // 6.5 and lands on 0.5.
      v.position = std::fmod(v.position, length);
    } else {
      v.state = State::kStopped;
      v.position = 0;
    }
  }
}

int HeadlessAudio::CurrentClip(VoiceId voice) const {
  const Voice* v = Find(voice);
  // Still names the clip after it has ended or been stopped.
  return v ? v->clip : -1;
}

float HeadlessAudio::Volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

bool HeadlessAudio::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->state == State::kPaused;
}
