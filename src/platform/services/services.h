// The one set of services the game reaches outside itself: the device, the web, the audio device, the
// preference store, the permissions, the settings, and every service added after them (analytics, game
// services, ad networks, push, capture, the share sheet ...).
//
// One rule for all of them: the launch installs each service once, before the first scene, and removes the
// whole set at shutdown (Services::RemoveAll); a test fixture installs the ones its code reaches and removes
// them in its TearDown. Reaching a service that is not installed throws MissingService at the call ("the
// Device service is not installed"); inside a frame the engine turns that into a log line naming the hook.
// Nothing falls back to a silent default.
//
// A service is an interface type. Its public accessor is a thin wrapper over this set, so game code writes
// `Device::Current()`, `Web::Current()`, `AudioBackend::Current()`, `PlayerPrefs::GetInt(...)`,
// `Settings::Current()`, `Permissions::Request(...)`.
//
// Adding a service (say analytics):
//   1. Declare the interface in src/platform/services/analytics.h (or the folder it belongs to), with
//        static Analytics& Current() { return Services::Get<Analytics>(); }
//        static void Install(Analytics* service) { Services::Install(service); }   // not owned
//   2. Write the stand-in of this machine next to it (desktop_analytics.h/.cpp): it must work in the real
//      game. Results that arrive on another thread, or that answer a request, go back through
//      MainThreadQueue::Post (platform/engine/main_thread_queue.h), never straight into the caller.
//   3. If it needs time every frame, give the interface `void PumpFrame(double unscaledSeconds)`: the
//      engine calls it for every installed service that has one, after input and before the queued work.
//   4. Create and install it in app/launch.cpp (OpenServices) next to the others; Launch::Shutdown removes
//      it with the rest. Install the stand-in in the test fixtures whose code reaches it
//      (tests/support/frontend_fixture.cpp, game_state_fixture.h).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

// Thrown when code reaches a service that is not installed.
class MissingService : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Services {
 public:
  // Installs `service` (not owned) as the one S, replacing any other; nullptr removes S.
  template <class S>
  static void Install(S* service) {
    Slot<S>::current = service;
    if (!service) {
      Forget(typeid(S));
      return;
    }
    std::function<void(double)> pump;
    if constexpr (requires(S & s, double t) { s.PumpFrame(t); })
      pump = [](double seconds) {
        if (S* s = Slot<S>::current) s->PumpFrame(seconds);
      };
    Remember(
        typeid(S), [] { Slot<S>::current = nullptr; }, std::move(pump));
  }
  template <class S>
  static void Remove() {
    Install<S>(nullptr);
  }
  // The installed S; throws MissingService when there is none.
  template <class S>
  static S& Get() {
    if (S* s = Slot<S>::current) return *s;
    Missing(typeid(S));
  }
  // The installed S, or nullptr: for the few callers for which an absent service is a normal case (the
  // engine's frame commits the store only when there is one).
  template <class S>
  static S* Find() {
    return Slot<S>::current;
  }

  // Removes every installed service (shutdown, a test's TearDown).
  static void RemoveAll();
  // The engine's frame: runs PumpFrame of every installed service that has one, in the order installed.
  static void PumpFrame(double unscaledSeconds);
  // How many services are installed.
  static size_t Count();

 private:
  template <class S>
  struct Slot {
    static inline S* current = nullptr;
  };
  static void Remember(std::type_index type, void (*clear)(), std::function<void(double)> pump);
  static void Forget(std::type_index type);
  [[noreturn]] static void Missing(std::type_index type);
};
