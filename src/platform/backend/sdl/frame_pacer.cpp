#include "platform/backend/sdl/frame_pacer.h"

#include <chrono>
#include <thread>

namespace {
// SDL waits for events in whole milliseconds and may come back up to one late; the last stretch before
// the frame's time is a plain sleep, which the kernel ends within a few tens of microseconds.
constexpr double kEventWaitMargin = 0.002;
}  // namespace

FramePacer::Woke FramePacer::WaitUntil(Uint64 start, double seconds, bool wakeForEvents) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 end = start + static_cast<Uint64>(seconds * frequency);
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= end) return Woke::OnTime;
    const double remaining = static_cast<double>(end - now) / frequency;
    if (wakeForEvents && remaining > kEventWaitMargin) {
      // Blocks on the display connection (X11 and Wayland wait on its socket), so the wait costs nothing;
      // a null event only looks, it leaves the event queued.
      const int ms = static_cast<int>((remaining - kEventWaitMargin / 2) * 1000);
      if (SDL_WaitEventTimeout(nullptr, ms) == 1) return Woke::ForEvent;
      continue;
    }
    if (wakeForEvents && SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      return Woke::ForEvent;
    std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
  }
}
