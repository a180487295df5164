// One advert of a simulated network, the common core of both SDK surfaces: it loads through its network
// (the outcome arrives after the network's latency, from the SDK thread), shows on the ad screen, and sends
// the events of its network's dialect to its surface, always on the main thread through the main-thread
// queue. Held by shared pointer: the surface that wraps it, the screen while it is up, and nothing else, so
// an advert nobody holds any more just stops sending.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
