// SDL_mixer keeps no position for a chunk and cannot change a playing channel's loop count, so every
// voice plays its chunk looped forever and a small effect on its channel does the rest on the mixer
// thread: it counts the bytes mixed (the position) and, when the voice does not loop, silences everything
// after the clip's end and marks the voice ended; the main thread then halts the channel.
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"

struct MixerChannel {
  bool alive = false;  // main thread only
  int clip = -1;       // main thread only
  // Main thread only: a play asked for before its clip was ready.
  bool waiting = false;
  bool waitingPaused = false;
  float waitingVolume = 1;
  std::chrono::steady_clock::time_point askedAt;
  int silenceByte = 0;               // set before the effect is registered
  std::atomic<int64_t> length{0};    // bytes of the clip in the device's format
  std::atomic<int64_t> position{0};  // bytes into the clip
  std::atomic<bool> loop{false};
  std::atomic<bool> ended{false};  // a non-looping play went past the end
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// Runs on the mixer thread for every block mixed from the channel. The mixer hands over the data up to
// the chunk's end and the data after its wrap in separate calls, so one call never spans the end.
void CountAndSilence(int /*chan*/, void* stream, int len, void* udata) {
  auto* c = static_cast<MixerChannel*>(udata);
  auto* bytes = static_cast<uint8_t*>(stream);
  if (c->ended.load()) {
    std::memset(bytes, c->silenceByte, len);
    return;
  }
  const int64_t length = c->length.load();
  int64_t next = c->position.load() + len;
  if (next >= length) {
    if (c->loop.load() && length > 0) {
      next %= length;
    } else {
      const int64_t audible = std::max<int64_t>(0, len - (next - length));
      std::memset(bytes + audible, c->silenceByte, len - audible);
      c->ended.store(true);
      next = 0;
    }
  }
  c->position.store(next);
}

int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(SdlAudioLoader::Post post) {
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
  } else {
    sdlAudioStarted_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
      Log::Write(std::string("Audio: Ogg Vorbis support missing (") + Mix_GetError() + ")");
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
      reason = Mix_GetError();
    } else {
      int frequency = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&frequency, &format, &channels);
      bytesPerSecond_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
      silenceByte_ = (format == AUDIO_U8) ? 0x80 : 0;
      silent_ = bytesPerSecond_ <= 0;
      if (silent_) {
        reason = "the mixer reports no output format";
        Mix_CloseAudio();
      }
    }
  }
  if (silent_) {
    if (reason.empty()) reason = "unknown reason";
    Log::Write("Audio unavailable (" + reason + "); the game goes on silent");
    return;
  }
  if (!post) post = &MainThreadQueue::Post;
  loader_ = std::make_unique<SdlAudioLoader>(std::move(post), [self = std::weak_ptr<SdlAudio*>(self_)] {
    if (auto audio = self.lock()) (*audio)->TakeLoadedClips();
  });
}

SdlAudio::~SdlAudio() {
  self_.reset();
  if (!silent_) {
    // The loader stops first (freeing what it finished and nobody took); what was taken goes with the rest.
    loader_.reset();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& clip : clips_) {
      if (clip.chunk) Mix_FreeChunk(clip.chunk);
      if (clip.music) Mix_FreeMusic(clip.music);
    }
    Mix_CloseAudio();
  }
  if (sdlAudioStarted_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int SdlAudio::LoadClip(const ClipInfo& clip) {
  if (silent_) return silentVoices_.LoadClip(clip);
  const int id = LoadClipInBackground(clip);
  if (id < 0) return -1;
  if (clips_[static_cast<size_t>(id)].state == ClipState::Loading) {
    loader_->WaitFor(id);
    TakeLoadedClips();
  }
  return clips_[static_cast<size_t>(id)].state == ClipState::Ready ? id : -1;
}

int SdlAudio::LoadClipInBackground(const ClipInfo& clip) {
  if (silent_) return silentVoices_.LoadClip(clip);
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].file == clip.file) return clips_[i].state == ClipState::Failed ? -1 : static_cast<int>(i);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(clip.file, error)) {
    Log::Write("Audio clip \"" + clip.name + "\": no file " + clip.file);
    return -1;
  }
  Clip entry;
  entry.name = clip.name;
  entry.file = clip.file;
  entry.listedLength = clip.length;
  clips_.push_back(std::move(entry));
  const int id = static_cast<int>(clips_.size() - 1);
  // A long clip only has its headers read; it is decoded as it plays.
  loader_->Load(id, clip.file, clip.length > kStreamAboveSeconds);
  return id;
}

bool SdlAudio::ClipSettled(int clipId) const {
  if (silent_) return true;
  return clipId >= 0 && clipId < static_cast<int>(clips_.size()) &&
         clips_[static_cast<size_t>(clipId)].state != ClipState::Loading;
}

void SdlAudio::TakeLoadedClips() {
  if (!loader_) return;
  for (SdlAudioLoader::Loaded& loaded : loader_->TakeFinished()) {
    Clip& clip = clips_[static_cast<size_t>(loaded.clipId)];
    clip.chunk = loaded.chunk;
    clip.music = loaded.music;
    clip.state = clip.chunk || clip.music ? ClipState::Ready : ClipState::Failed;
    if (clip.state == ClipState::Failed)
      Log::Write("Audio clip \"" + clip.name + "\" (" + clip.file + ") cannot be loaded: " + loaded.error);
    StartWaitingVoices(loaded.clipId);
  }
}

void SdlAudio::StartWaitingVoices(int clipId) {
  const auto now = std::chrono::steady_clock::now();
  for (VoiceId voice = 0; voice < static_cast<VoiceId>(channels_.size()); ++voice) {
    MixerChannel* c = Find(voice);
    if (!c || !c->waiting || c->clip != clipId) continue;
    c->waiting = false;
    if (clips_[static_cast<size_t>(clipId)].state != ClipState::Ready) {
      c->clip = -1;
      continue;
    }
    const bool late = std::chrono::duration<double>(now - c->askedAt).count() > kLateStartSeconds;
    if (late && !c->loop) continue;
    StartPlay(voice, clipId, c->loop, c->waitingVolume);
    if (c->waitingPaused) Pause(voice);
  }
}

bool SdlAudio::Decode(int clipId) {
  Clip& clip = clips_[static_cast<size_t>(clipId)];
  if (clip.chunk) return true;
  // The file is closed here rather than by SDL_mixer, whose error paths (2.6) can forget to.
  SDL_RWops* source = SDL_RWFromFile(clip.file.c_str(), "rb");
  clip.chunk = source ? Mix_LoadWAV_RW(source, /*freesrc=*/0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!clip.chunk && clip.music) Log::Write("Audio: cannot decode " + clip.file + ": " + Mix_GetError());
  return clip.chunk != nullptr;
}

void SdlAudio::PlayStream(VoiceId voice, int clipId, bool loop, float volume) {
  streamVoice_ = voice;
  streamClip_ = clipId;
  streamLoop_ = loop;
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(clips_[static_cast<size_t>(clipId)].music, loop ? -1 : 1) != 0) {
    Log::Write("Audio: cannot play clip " + clips_[static_cast<size_t>(clipId)].file + ": " + Mix_GetError());
    streamVoice_ = -1;
  }
}

double SdlAudio::ClipLength(int clipId) const {
  if (silent_) return silentVoices_.ClipLength(clipId);
  if (clipId < 0 || clipId >= static_cast<int>(clips_.size())) return 0;
  const Clip& clip = clips_[static_cast<size_t>(clipId)];
  if (clip.music) return Mix_MusicDuration(clip.music);
  if (clip.chunk) return clip.chunk->alen / bytesPerSecond_;
  return clip.state == ClipState::Loading ? clip.listedLength : 0;
}

AudioBackend::VoiceId SdlAudio::CreateVoice() {
  if (silent_) return silentVoices_.CreateVoice();
  auto freeSlot = std::find_if(channels_.begin(), channels_.end(), [](const auto& c) { return !c->alive; });
  if (freeSlot == channels_.end()) {
    freeSlot = channels_.insert(channels_.end(), std::make_unique<MixerChannel>());
    const int wanted = static_cast<int>(channels_.size());
    if (Mix_AllocateChannels(-1) < wanted) Mix_AllocateChannels(wanted);
  }
  MixerChannel& c = **freeSlot;
  c.alive = true;
  c.clip = -1;
  c.waiting = false;
  c.silenceByte = silenceByte_;
  const VoiceId voice = static_cast<VoiceId>(freeSlot - channels_.begin());
  Mix_Volume(voice, MIX_MAX_VOLUME);
  return voice;
}

void SdlAudio::DestroyVoice(VoiceId voice) {
  if (silent_) return silentVoices_.DestroyVoice(voice);
  if (MixerChannel* c = Find(voice)) {
    Stop(voice);
    c->alive = false;
  }
}

MixerChannel* SdlAudio::Find(VoiceId voice) const {
  if (voice < 0 || voice >= static_cast<int>(channels_.size()) || !channels_[voice]->alive) return nullptr;
  return channels_[voice].get();
}

void SdlAudio::Play(VoiceId voice, int clipId, bool loop, float volume) {
  if (silent_) return silentVoices_.Play(voice, clipId, loop, volume);
  MixerChannel* c = Find(voice);
  if (!c) return;
  // Halting drops the previous play's effect; registering before the new play counts its first byte.
  Stop(voice);
  Mix_Volume(voice, MixVolume(volume));
  if (clipId < 0 || clipId >= static_cast<int>(clips_.size())) {
    c->clip = -1;
    return;
  }
  c->clip = clipId;
  c->loop = loop;
  if (clips_[clipId].state == ClipState::Loading) TakeLoadedClips();
  if (clips_[clipId].state == ClipState::Loading) {
    c->waiting = true;
    c->waitingPaused = false;
    c->waitingVolume = volume;
    c->askedAt = std::chrono::steady_clock::now();
    return;
  }
  if (clips_[clipId].state == ClipState::Failed) {
    c->clip = -1;
    return;
  }
  StartPlay(voice, clipId, loop, volume);
}

void SdlAudio::StartPlay(VoiceId voice, int clipId, bool loop, float volume) {
  MixerChannel* c = Find(voice);
  c->clip = clipId;
  if (clips_[clipId].music) {
    // The stream is free (or this voice's own): it plays there; otherwise the clip is decoded for this voice.
    if (streamVoice_ < 0 || !Mix_PlayingMusic()) return PlayStream(voice, clipId, loop, volume);
    if (!Decode(clipId)) return;
  }
  Mix_Chunk* chunk = clips_[clipId].chunk;
  c->clip = clipId;
  c->length = chunk->alen;
  c->loop = loop;
  if (Mix_RegisterEffect(voice, CountAndSilence, nullptr, c) == 0 || Mix_PlayChannel(voice, chunk, -1) < 0) {
    Log::Write("Audio: cannot play clip " + clips_[clipId].file + ": " + Mix_GetError());
    Mix_UnregisterAllEffects(voice);
  }
}

void SdlAudio::Pause(VoiceId voice) {
  if (silent_) return silentVoices_.Pause(voice);
  if (MixerChannel* c = Find(voice); c && c->waiting) {
    c->waitingPaused = true;
    return;
  }
  Reap(voice);
  if (Streaming(voice)) {
    if (IsPlaying(voice)) Mix_PauseMusic();
    return;
  }
  if (IsPlaying(voice)) Mix_Pause(voice);
}

void SdlAudio::UnPause(VoiceId voice) {
  if (silent_) return silentVoices_.UnPause(voice);
  if (MixerChannel* c = Find(voice); c && c->waiting) {
    c->waitingPaused = false;
    return;
  }
  if (Streaming(voice)) {
    if (Mix_PlayingMusic() && Mix_PausedMusic()) Mix_ResumeMusic();
    return;
  }
  if (Find(voice) && Mix_Playing(voice) && Mix_Paused(voice)) Mix_Resume(voice);
}

void SdlAudio::Stop(VoiceId voice) {
  if (silent_) return silentVoices_.Stop(voice);
  MixerChannel* c = Find(voice);
  if (!c) return;
  c->waiting = false;
  if (Streaming(voice)) {
    Mix_HaltMusic();
    streamVoice_ = -1;
  }
  Mix_HaltChannel(voice);
  c->position = 0;
  c->ended = false;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
  if (silent_) return silentVoices_.SetVolume(voice, volume);
  if (MixerChannel* c = Find(voice)) c->waitingVolume = volume;
  if (Streaming(voice)) Mix_VolumeMusic(MixVolume(volume));
  if (Find(voice)) Mix_Volume(voice, MixVolume(volume));
}

void SdlAudio::SetLoop(VoiceId voice, bool loop) {
  if (silent_) return silentVoices_.SetLoop(voice, loop);
  if (Streaming(voice) && loop != streamLoop_ && Mix_PlayingMusic()) {
    // The stream's loop count is fixed when it starts: it starts again where it is with the new one.
    const double at = Mix_GetMusicPosition(clips_[static_cast<size_t>(streamClip_)].music);
    const bool paused = Mix_PausedMusic();
    PlayStream(voice, streamClip_, loop, Mix_VolumeMusic(-1) / float(MIX_MAX_VOLUME));
    if (at > 0) Mix_SetMusicPosition(at);
    if (paused) Mix_PauseMusic();
  }
  if (MixerChannel* c = Find(voice)) c->loop = loop;
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
  if (silent_) return silentVoices_.IsPlaying(voice);
  if (Streaming(voice)) return Mix_PlayingMusic() && !Mix_PausedMusic();
  const MixerChannel* c = Find(voice);
  if (c && c->waiting) return !c->waitingPaused;
  return c && Mix_Playing(voice) && !Mix_Paused(voice) && !c->ended;
}

double SdlAudio::Position(VoiceId voice) const {
  if (silent_) return silentVoices_.Position(voice);
  if (Streaming(voice)) {
    if (!Mix_PlayingMusic()) return 0;
    return std::max(0.0, Mix_GetMusicPosition(clips_[static_cast<size_t>(streamClip_)].music));
  }
  const MixerChannel* c = Find(voice);
  if (!c || !Mix_Playing(voice) || c->ended) return 0;
  return c->position / bytesPerSecond_;
}

void SdlAudio::Reap(VoiceId voice) {
  const MixerChannel* c = Find(voice);
  if (c && c->ended && Mix_Playing(voice)) Stop(voice);
}

void SdlAudio::Advance(double seconds) {
  if (silent_) return silentVoices_.Advance(seconds);
  // A stream that has played out frees the stream for the next voice.
  if (streamVoice_ >= 0 && !Mix_PlayingMusic()) streamVoice_ = -1;
  for (VoiceId voice = 0; voice < static_cast<VoiceId>(channels_.size()); ++voice) Reap(voice);
}
