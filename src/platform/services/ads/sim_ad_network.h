// One simulated ad network's side of the loads: how many load requests the game made per ad kind, and what
// the next load brings under the fill rule in force (filled, or failed with the rule's error text).
#pragma once

#include <string>

#include "platform/services/ads/ad_fill.h"
#include "platform/services/ads/ad_kind.h"

class SimAdNetwork {
 public:
  struct Outcome {
    bool filled = true;
    std::string error;
    double latency = 0;
  };

  explicit SimAdNetwork(AdNetworkName name) : name_(name) {}
  AdNetworkName Name() const { return name_; }

  // Counts one load request of `kind` and decides it under `rule`.
  Outcome NextLoad(AdKind kind, const AdFillRule& rule);
  // Load requests of `kind` made so far in this run.
  int Requests(AdKind kind) const { return requests_[static_cast<int>(kind)]; }
  // A new rule starts its "fail the first N" count again.
  void RuleChanged(AdKind kind) { failed_[static_cast<int>(kind)] = 0; }

 private:
  AdNetworkName name_;
  int requests_[3] = {0, 0, 0};
  int failed_[3] = {0, 0, 0};  // loads failed so far under the current rule's "fail first N"
};
