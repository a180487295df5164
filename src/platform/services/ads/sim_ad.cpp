/*
 * Carries a simulated advert from load to disposal and delivers its events. Load draws the outcome
 * and schedules FinishLoad on the worker's clock; Show hands the advert to the screen, whose
 * events come back through Send. Load results and sent events meet in Dispatch, which filters them
 * and calls the sink that SimAdSurface::Wrap installed. From there the surface's routes lead to
 * the game's callbacks.
 */
#include "platform/services/ads/sim_ad.h"

#include <atomic>

#include "platform/log/log.h"
#include "platform/services/ads/ad_networks.h"

namespace {

uint64_t NextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

std::string Describe(const SimAd& ad) {
  return std::string(AdNetworkTitle(ad.Network())) + " test " + AdKindWord(ad.Kind()) + " '" + ad.UnitId() +
         "'";
}

}  // namespace

const char* AdEventWord(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded:
      return "loaded";
    case AdEvent::FailedToLoad:
      return "failed to load";
    case AdEvent::Opened:
      return "opened";
    case AdEvent::Started:
      return "started";
    case AdEvent::Impression:
      return "impression";
    case AdEvent::Clicked:
      return "clicked";
    case AdEvent::LeftApplication:
      return "left the application";
    case AdEvent::Rewarded:
      return "rewarded";
    case AdEvent::ServerValidated:
      return "validated by the server";
    case AdEvent::ServerValidationFailed:
      return "not validated by the server";
    case AdEvent::Closed:
      return "closed";
    case AdEvent::ActivityDestroyed:
      return "activity destroyed";
  }
  return "event";
}

SimAd::SimAd(AdNetworks& networks, AdNetworkName network, AdKind kind, std::string unitId)
    : networks_(networks),
      networksLife_(networks.Life()),
      network_(network),
      kind_(kind),
      unitId_(std::move(unitId)),
      serial_(NextSerial()) {}

// registered_ remembers that an owner was given, so Dispatch can tell an owner that has since gone
// from one never set. Passing null undoes the registration.
void SimAd::Register(GameObject* owner) {
  owner_ = owner;
  registered_ = owner != nullptr;
}

void SimAd::Load() {
  if (disposed_) {
    Log::Write(Describe(*this) + ": load asked of a disposed ad; ignored");
    return;
  }
  if (loading_) {
    Log::Write(Describe(*this) + ": a load is already in progress; this request is ignored");
    return;
  }
  // The outcome is settled at the request and only its delivery waits: asked at 10.0 with a
  // latency of 1.5, it falls due at 11.5.
  SimAdNetwork::Outcome outcome =
      networks_.Network(network_).NextLoad(kind_, networks_.Fill().Rule(network_, kind_));
  loading_ = true;
  // A new load gives up an advert that was already loaded, even if the new one then fails.
  loaded_ = false;
  const uint64_t seq = ++loadSeq_;
  // Held weakly, so a pending load does not keep a dropped advert alive.
  std::weak_ptr<SimAd> weak = weak_from_this();
  networks_.Worker().PostAt(networks_.Worker().Now() + outcome.latency, [weak, seq, outcome] {
    if (auto ad = weak.lock()) ad->FinishLoad(seq, outcome.filled, outcome.error);
  });
}

void SimAd::FinishLoad(uint64_t loadSeq, bool filled, const std::string& error) {
  // The life token comes first because Show below uses networks_, a reference that is invalid once
  // the networks are gone.
  if (networksLife_.expired() || disposed_ || loadSeq != loadSeq_ || !loading_) return;
  loading_ = false;
  loaded_ = filled;
  // Shown before the dispatch, so a Loaded handler finds the banner already on screen.
  if (filled && kind_ == AdKind::Banner && showWhenLoaded_) Show();
  Dispatch(filled ? AdEvent::Loaded : AdEvent::FailedToLoad, filled ? "" : error);
}

bool SimAd::Show() {
  if (disposed_ || !loaded_) {
    Log::Write(Describe(*this) + ": show asked while " + (disposed_ ? "disposed" : "not loaded") +
               "; nothing is shown");
    return false;
  }
  if (kind_ != AdKind::Banner && networks_.Screen().FullScreen()) {
    Log::Write(Describe(*this) + ": another full-screen ad is up; nothing is shown");
    return false;
  }
  // Keeps the surface alive while the advert is up, even if the game drops it. It must be set
  // before the screen is called, as the events sent there copy holder_.
  holder_ = surface_.lock();
  if (kind_ == AdKind::Banner) return networks_.Screen().ShowBanner(shared_from_this());
  networks_.Screen().ShowFullScreen(shared_from_this());
  // One load pays for one full-screen showing. A banner stays loaded, and showing it again adds no
  // second strip.
  loaded_ = false;
  return true;
}

void SimAd::Dispose() {
  if (disposed_) return;
  // Set before the removal, so events already queued are filtered by Dispatch when they arrive.
  disposed_ = true;
  loading_ = loaded_ = false;
  networks_.Screen().Remove(this);
}

void SimAd::Send(AdEvent event, std::string message) {
  // The event holds the advert, and the surface while it is on screen, until it is delivered.
  networks_.Worker().PostAt(networks_.Worker().Now(),
                            [ad = shared_from_this(), holder = holder_, event, message = std::move(message)] {
                              ad->Dispatch(event, message);
                            });
}

void SimAd::Dispatch(AdEvent event, const std::string& message) {
  if (networksLife_.expired()) return;
  // These two still pass after disposal: a handler that disposes its advert on Closed goes on to
  // receive the ActivityDestroyed queued behind it.
  if (disposed_ && event != AdEvent::Closed && event != AdEvent::ActivityDestroyed) return;
  if (requiresRegistration_ && (!registered_ || !owner_)) {
    if (!unregisteredLogged_)
      Log::Write(Describe(*this) +
                 (registered_ ? ": the scene object it was registered with is gone"
                              : ": not registered with a scene object") +
                 "; its callbacks are not delivered");
    unregisteredLogged_ = true;
    return;
  }
  // A copy: the sink may drop the surface (and with it this sink) while it runs.
  Sink sink = sink_;
  if (sink) sink(event, message);
}

void AdEventRoutes::Deliver(AdEvent event, const std::string& message) const {
  // An event without a route is dropped silently.
  const Delivery& delivery = routes_[static_cast<int>(event)];
  if (delivery) delivery(message);
}

AdEventRoutes& AdEventRoutes::Route(AdEvent event, Delivery delivery) {
  routes_[static_cast<int>(event)] = std::move(delivery);
  return *this;
}

SimAd& SimAdSurface::Wrap(AdNetworkName network, AdKind kind, std::string unitId, AdEventRoutes routes) {
  routes_ = std::move(routes);
  ad_ = std::make_shared<SimAd>(AdNetworks::Current(), network, kind, std::move(unitId));
  std::weak_ptr<SimAdSurface> weak = weak_from_this();
  // The surface owns the advert and the advert owns this sink, so a strong pointer here would keep
  // both alive for good. Locking it also holds the surface through the running handler.
  ad_->SetSink([weak](AdEvent event, const std::string& message) {
    if (std::shared_ptr<SimAdSurface> surface = weak.lock()) surface->routes_.Deliver(event, message);
  });
  ad_->SetSurface(weak);
  return *ad_;
}
