// One advert of a simulated network, the common core of both SDK surfaces: it loads through its network
// (the outcome arrives after the network's latency, from the SDK thread), shows on the ad screen, and sends
// the events of its network's dialect to its surface, always on the main thread through the main-thread
// queue. Held by shared pointer: the surface that wraps it, the screen while it is up, and nothing else, so
// an advert nobody holds any more just stops sending.
//
// Also here: what every SDK surface shares (SimAdSurface, AdEventRoutes), so that each surface of
// admob_sdk.h and audience_sdk.h only says what differs: its network, its kind, its names and which of its
// callbacks each event calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/services/ads/ad_kind.h"

class AdNetworks;

// Everything either network reports; each surface maps the ones its SDK has to its own callbacks.
enum class AdEvent {
  Loaded,
  FailedToLoad,  // with the network's error message
  Opened,
  Started,
  Impression,
  Clicked,
  LeftApplication,
  Rewarded,
  ServerValidated,
  ServerValidationFailed,
  Closed,
  ActivityDestroyed,
};
inline constexpr int kAdEventCount = static_cast<int>(AdEvent::ActivityDestroyed) + 1;

const char* AdEventWord(AdEvent event);

class SimAd : public std::enable_shared_from_this<SimAd> {
 public:
  using Sink = std::function<void(AdEvent event, const std::string& message)>;

  SimAd(AdNetworks& networks, AdNetworkName network, AdKind kind, std::string unitId);

  AdNetworkName Network() const { return network_; }
  AdKind Kind() const { return kind_; }
  const std::string& UnitId() const { return unitId_; }
  void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }
  // Unique in the run; tells one advert's events from another's.
  uint64_t Serial() const { return serial_; }

  // Where events go (the surface). Called on the main thread with a copy, so a sink may drop the surface.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // The surface that wraps this advert. While the advert is on screen it keeps its surface alive, as the
  // SDK keeps a shown advert of its own, so its events still arrive after the game let go of it.
  void SetSurface(std::weak_ptr<void> surface) { surface_ = std::move(surface); }
  // The advert left the screen (called by the screen once it has sent the last events of the show).
  void LeftScreen() { holder_.reset(); }
  // The second network delivers events only while the scene object the advert is registered with lives.
  void RequireRegistration() { requiresRegistration_ = true; }
  void Register(GameObject* owner);
  // A banner that puts itself on screen as soon as it has loaded (the first network's banner view).
  void ShowWhenLoaded() { showWhenLoaded_ = true; }

  // Asks the network for an advert; while a load is in flight another request is ignored (with a log line).
  void Load();
  bool IsLoading() const { return loading_; }
  // Loaded and not yet shown.
  bool IsLoaded() const { return loaded_; }
  // Puts the loaded advert on screen (a banner stays loaded); false, with a log line, when it is not
  // loaded, disposed, or another full-screen advert is up.
  bool Show();
  // No more events; off the screen if it is there. For good.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // Sends `event` the way the SDK does: through the SDK thread, then the main-thread queue.
  void Send(AdEvent event, std::string message = "");

 private:
  void FinishLoad(uint64_t loadSeq, bool filled, const std::string& error);
  void Dispatch(AdEvent event, const std::string& message);

  AdNetworks& networks_;
  std::weak_ptr<const bool> networksLife_;
  const AdNetworkName network_;
  const AdKind kind_;
  std::string unitId_;
  const uint64_t serial_;
  Sink sink_;
  std::weak_ptr<void> surface_;
  std::shared_ptr<void> holder_;  // the surface, while on screen
  bool requiresRegistration_ = false;
  bool registered_ = false;
  bool unregisteredLogged_ = false;
  Ref<GameObject> owner_;
  bool showWhenLoaded_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool disposed_ = false;
  uint64_t loadSeq_ = 0;
};

// Calls a copy of `handler` (the handler may replace itself or drop its surface while it runs).
template <class F, class... A>
void CallHandler(const F& handler, A&&... args) {
  F copy = handler;
  if (copy) copy(std::forward<A>(args)...);
}

// Which of a surface's callbacks each event calls. A route names the callback field itself and reads it
// when the event comes, so the game may set or replace its callbacks at any time; an event with no route
// is not part of that SDK and is dropped.
class AdEventRoutes {
 public:
  // `event` calls `callback` (a field of the surface) with `values`, such as the reward the network reports.
  template <class... P, class... V>
  AdEventRoutes& On(AdEvent event, const std::function<void(P...)>& callback, V... values) {
    return Route(event, [&callback, values...](const std::string&) { CallHandler(callback, values...); });
  }
  // A route reads its field later: a temporary would be gone by then.
  template <class... P, class... V>
  AdEventRoutes& On(AdEvent event, std::function<void(P...)>&& callback, V... values) = delete;
  // The failed load, whose callback gets the network's error message.
  AdEventRoutes& OnFailedToLoad(const std::function<void(const std::string& message)>& callback) {
    return Route(AdEvent::FailedToLoad,
                 [&callback](const std::string& message) { CallHandler(callback, message); });
  }
  AdEventRoutes& OnFailedToLoad(std::function<void(const std::string& message)>&& callback) = delete;

  void Deliver(AdEvent event, const std::string& message) const;

 private:
  using Delivery = std::function<void(const std::string& message)>;
  AdEventRoutes& Route(AdEvent event, Delivery delivery);
  Delivery routes_[kAdEventCount];
};

// The body of every SDK surface: the advert object the game holds (a banner view, an interstitial, a
// rewarded video of one SDK), wrapping one SimAd core whose events reach the surface's callbacks, on the
// main thread, by the surface's routes. The core holds its surface weakly, so an advert whose surface is
// gone sends nothing, and a surface dropped by its own callback lives until that callback returns.
// Surfaces are made by their Create and held by shared pointer.
class SimAdSurface : public std::enable_shared_from_this<SimAdSurface> {
 public:
  SimAdSurface(const SimAdSurface&) = delete;
  SimAdSurface& operator=(const SimAdSurface&) = delete;
  virtual ~SimAdSurface() = default;

  const SimAd& Ad() const { return *ad_; }

 protected:
  SimAdSurface() = default;
  // Makes the core of this surface (already held by a shared pointer) on the installed networks.
  SimAd& Wrap(AdNetworkName network, AdKind kind, std::string unitId, AdEventRoutes routes);
  SimAd& Core() { return *ad_; }

  // The operations every SDK has; each surface makes public (`using`) or forwards to the ones its SDK has.
  void LoadAd() { ad_->Load(); }
  bool IsLoaded() const { return ad_->IsLoaded(); }
  bool Show() { return ad_->Show(); }
  void Dispose() { ad_->Dispose(); }
  void Register(GameObject* owner) { ad_->Register(owner); }

 private:
  std::shared_ptr<SimAd> ad_;
  AdEventRoutes routes_;
};
