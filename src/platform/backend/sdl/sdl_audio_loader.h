// Loads sound files for the SDL audio backend on a thread of its own, so a launch does not spend its first
// frames decoding: clips are loaded one after the other in the order asked for, each decoded into a mixer
// chunk, or (a long clip) opened as a music stream, which only reads its headers. After each clip the
// loader posts a note to the main thread (through the function it was given, normally the main-thread
// queue); the main thread then takes what has finished. Everything but the worker itself is main-thread
// only.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

class SdlAudioLoader {
 public:
  struct Loaded {
    int clipId = -1;
    Mix_Chunk* chunk = nullptr;  // owned by whoever takes it
    Mix_Music* music = nullptr;  // owned by whoever takes it
    std::string error;           // why neither could be made
  };
  using Post = std::function<void(std::function<void()>)>;

  // `post` runs a function on the main thread later (from the worker); `onFinished` is what it runs there.
  SdlAudioLoader(Post post, std::function<void()> onFinished);
  // Stops the worker after the clip it is on; clips finished but not taken are freed. Call before the
  // mixer closes.
  ~SdlAudioLoader();
  SdlAudioLoader(const SdlAudioLoader&) = delete;
  SdlAudioLoader& operator=(const SdlAudioLoader&) = delete;

  // Queues `file` as clip `clipId`: streamed when `stream` and the file opens as a stream of known length,
  // otherwise decoded.
  void Load(int clipId, std::string file, bool stream);
  // Every clip finished since the last call, in the order they finished.
  std::vector<Loaded> TakeFinished();
  // Blocks until clip `clipId` is finished (taken or not); at once for a clip never queued.
  void WaitFor(int clipId);

 private:
  struct Job {
    int clipId;
    std::string file;
    bool stream;
  };
  void Work();
  static int WorkOn(void* loader);

  Post post_;
  std::function<void()> onFinished_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::vector<Loaded> finished_;
  std::vector<int> busy_;  // queued or being loaded
  bool stopping_ = false;
  // An SDL thread, so that SDL frees what it keeps for the thread (its error text) when the thread ends.
  SDL_Thread* worker_ = nullptr;
};
