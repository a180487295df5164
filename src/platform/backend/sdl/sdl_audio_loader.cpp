#include "platform/backend/sdl/sdl_audio_loader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

namespace {

SdlAudioLoader::Loaded LoadOne(int clipId, const std::string& file, bool stream) {
  SdlAudioLoader::Loaded out;
  out.clipId = clipId;
  // SDL's error text is kept per thread: it is read here, on the thread that failed.
  if (stream) {
    if (Mix_Music* music = Mix_LoadMUS(file.c_str()); music && Mix_MusicDuration(music) > 0) {
      out.music = music;
      return out;
    } else if (music) {
      Mix_FreeMusic(music);
    }
  }
  // The file is closed here rather than by SDL_mixer, whose error paths (2.6) can forget to.
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  out.chunk = source ? Mix_LoadWAV_RW(source, /*freesrc=*/0) : nullptr;
  if (source) SDL_RWclose(source);
  if (!out.chunk) out.error = Mix_GetError();
  return out;
}

void Free(const SdlAudioLoader::Loaded& loaded) {
  if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
  if (loaded.music) Mix_FreeMusic(loaded.music);
}

}  // namespace

SdlAudioLoader::SdlAudioLoader(Post post, std::function<void()> onFinished)
    : post_(std::move(post)), onFinished_(std::move(onFinished)) {
  worker_ = SDL_CreateThread(&SdlAudioLoader::WorkOn, "audio loader", this);
  // Without a thread the clips are loaded on the calling thread, as they are asked for (Load).
}

int SdlAudioLoader::WorkOn(void* loader) {
  static_cast<SdlAudioLoader*>(loader)->Work();
  return 0;
}

SdlAudioLoader::~SdlAudioLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  changed_.notify_all();
  if (worker_) SDL_WaitThread(worker_, nullptr);
  for (const Loaded& loaded : finished_) Free(loaded);
}

void SdlAudioLoader::Load(int clipId, std::string file, bool stream) {
  if (!worker_) {
    Loaded loaded = LoadOne(clipId, file, stream);
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(loaded));
    }
    post_(onFinished_);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({clipId, std::move(file), stream});
    busy_.push_back(clipId);
  }
  changed_.notify_all();
}

std::vector<SdlAudioLoader::Loaded> SdlAudioLoader::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void SdlAudioLoader::WaitFor(int clipId) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return std::find(busy_.begin(), busy_.end(), clipId) == busy_.end(); });
}

void SdlAudioLoader::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Loaded loaded = LoadOne(job.clipId, job.file, job.stream);
    lock.lock();
    finished_.push_back(std::move(loaded));
    busy_.erase(std::find(busy_.begin(), busy_.end(), job.clipId));
    changed_.notify_all();
    // The note goes out unlocked: the main thread may be taking what is finished at that moment.
    lock.unlock();
    post_(onFinished_);
    lock.lock();
  }
}
