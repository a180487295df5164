/*
 * Gives each named entry an AudioSource of its own and plays, pauses or stops entries by name.
 * Awake settles which manager is the live one and creates the sources, and Start then begins the
 * background music. M_Play replaces an entry's clip with a track from bg, while S_Play uses the
 * clip the entry came with. Settings are read from the stored keys at each call, so a change
 * affects the next call and does not by itself silence what is already playing.
 */
#include "frontend/audio/audio_manager.h"

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/stored_keys.h"

int32_t AudioManager::Sound() {
  return Keys::Sound().Get();
}
void AudioManager::SetSound(int32_t value) {
  Keys::Sound().Set(value);
}
int32_t AudioManager::Music() {
  return Keys::Music().Get();
}
void AudioManager::SetMusic(int32_t value) {
  Keys::Music().Set(value);
}

void AudioManager::Awake() {
  if (Inst && Inst.get() != this) {
    // The first manager of the run stays the only one.
    Destroy(GetGameObject());
    // Leaving here keeps registered_ false, so this duplicate starts no music in Start and does
    // not clear Inst in OnDestroy.
    return;
  }
  Inst = this;
  registered_ = true;
  // Keeps the object, and with it the sources added below, through scene changes.
  DontDestroyOnLoad(GetGameObject());
  // Entries from BuildAudioManagerObject arrive without a source and get it here; the other
  // methods skip an entry whose source is empty.
  for (SounsManager& entry : sounsManagers) {
    auto* source = GetGameObject()->AddComponent<AudioSource>();
    entry.AudioSource = source;
    source->clip = entry.audioClip;
    source->loop = entry.IsLoop;
    source->playOnAwake = false;
  }
}

void AudioManager::Start() {
  if (registered_) M_Play("background", 1.0f);
}

void AudioManager::OnDestroy() {
  // Cleared so that a manager created later can register itself.
  if (registered_ && Inst.get() == this) Inst = nullptr;
}

void AudioManager::M_Play(std::string soundname, float volume) {
  if (Music() != 1) return;
  for (SounsManager& entry : sounsManagers) {
    if (entry.name != soundname || !entry.AudioSource) continue;
    if (bg.empty()) {
      Log::Write("AudioManager: no background track to play for '" + soundname + "'");
      return;
    }
    AudioSource& source = *entry.AudioSource;
    // A playing source keeps its track and restarts it; a stopped or paused one draws again. With
    // three tracks and temp at 1, a call during play restarts track 1. An index outside the list
    // also forces a draw, for instance after bg has been replaced by a shorter list.
    if (!source.IsPlaying() || temp < 0 || temp >= static_cast<int32_t>(bg.size()))
      temp = Device::Current().RandomRange(0, static_cast<int32_t>(bg.size()));
    // A forced random value outside the list must not index past it.
    if (temp < 0 || temp >= static_cast<int32_t>(bg.size())) temp = 0;
    // The clip has to be in place before Play, which starts whatever the source holds.
    source.clip = bg[static_cast<size_t>(temp)];
    source.Play();
    source.SetVolume(volume);
  }
}

void AudioManager::S_Play(std::string soundname) {
  if (Sound() != 1) return;
  for (SounsManager& entry : sounsManagers)
    if (entry.name == soundname && entry.AudioSource) entry.AudioSource->Play();
}

void AudioManager::CompliSound(AudioClipPtr clip) {
  // Compliments share one source, so a new one takes the place of the one before.
  if (Sound() != 1 || !CClip) return;
  CClip->clip = std::move(clip);
  CClip->Play();
}

void AudioManager::CompliSoundNamed(std::string clipName) {
  // Takes the first clip with that name and skips empty list elements.
  for (const AudioClipPtr& clip : Compliment_Clip)
    if (clip && clip->name == clipName) return CompliSound(clip);
}

void AudioManager::S_Pause(std::string soundname) {
  if (Music() != 1) return;
  for (SounsManager& entry : sounsManagers)
    if (entry.name == soundname && entry.AudioSource) entry.AudioSource->Pause();
}

void AudioManager::Stop(std::string soundname) {
  // No settings check, so a sound can still be stopped after its setting was switched off.
  for (SounsManager& entry : sounsManagers)
    if (entry.name == soundname && entry.AudioSource) entry.AudioSource->Stop();
}

void AudioManager::StopAll() {
  for (SounsManager& entry : sounsManagers)
    if (entry.AudioSource) entry.AudioSource->Pause();
}

REGISTER_TYPE(SounsManager) {
  type.Field("name", &SounsManager::name);
  type.Field("audioClip", &SounsManager::audioClip);
  type.Field("AudioSource", &SounsManager::AudioSource);
  type.Field("IsLoop", &SounsManager::IsLoop);
}

REGISTER_TYPE(AudioManager) {
  type.Instance("Inst", &AudioManager::Inst);
  type.Field("sounsManagers", &AudioManager::sounsManagers);
  type.Field("Compliment_Clip", &AudioManager::Compliment_Clip);
  type.Field("CClip", &AudioManager::CClip);
  type.Field("bg", &AudioManager::bg);
  type.Field("temp", &AudioManager::temp);
  type.Property("Sound", &AudioManager::SoundValue);
  type.Property("Music", &AudioManager::MusicValue);
  type.StaticOp("SetSound", &AudioManager::SetSound);
  type.StaticOp("SetMusic", &AudioManager::SetMusic);
  type.Op("M_Play", &AudioManager::M_Play);
  type.Op("S_Play", &AudioManager::S_Play);
  // Scripts pass a clip name, not a clip, so this name is bound to the lookup by text.
  type.Op("CompliSound", &AudioManager::CompliSoundNamed);
  type.Op("S_Pause", &AudioManager::S_Pause);
  type.Op("Stop", &AudioManager::Stop);
  type.Op("StopAll", &AudioManager::StopAll);
}
