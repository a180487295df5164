// Work handed to the main thread: a download that finished on a worker, an answer from the system (a
// permission, an ad, a push message). Post() may be called from any thread; the engine runs what was posted
// once per frame, after input and the event system and before the fixed steps, in the order it was posted.
// Work posted while the queue runs waits for the next frame, so nothing calls back into the game from
// inside the request that caused it.
#pragma once

#include <cstddef>
#include <functional>

class MainThreadQueue {
 public:
  // Any thread: queues `work` for the main thread's next run of the queue.
  static void Post(std::function<void()> work);
  // Main thread (the engine's frame, and code that waits on the web without a frame): runs everything
  // posted so far, in order; a piece of work that throws is logged and the rest still runs. The number run.
  static size_t RunPending();
  // Pieces of work waiting for the next run.
  static size_t Waiting();
};
