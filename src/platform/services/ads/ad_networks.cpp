#include "platform/services/ads/ad_networks.h"

#include "platform/services/ads/admob_sdk.h"

AdNetworks::AdNetworks(AdFillSettings settings, AdWorker::Post post, bool waitEachFrame)
    : fill_(std::move(settings)), screen_(fill_), worker_(std::move(post), waitEachFrame) {}

AdNetworks::~AdNetworks() {
  screen_.SetPresenter(nullptr);
  if (Find() == this) Install(nullptr);
}

void AdNetworks::PumpFrame(double unscaledSeconds) {
  if (unscaledSeconds > 0) clock_ += unscaledSeconds;
  // The countdown first, so what its end sends is handed over in this same frame.
  screen_.Tick(unscaledSeconds > 0 ? unscaledSeconds : 0);
  worker_.Advance(clock_);
}

void AdNetworks::SetRule(AdNetworkName name, AdKind kind, const AdFillRule& rule) {
  fill_.Rule(name, kind) = rule;
  Network(name).RuleChanged(kind);
}
