/*
 * Counts every request, then fails it when the rule never fills or while fewer than failFirst
 * loads have failed.
 */
#include "platform/services/ads/sim_ad_network.h"

SimAdNetwork::Outcome SimAdNetwork::NextLoad(AdKind kind, const AdFillRule& rule) {
  const int k = static_cast<int>(kind);
  ++requests_[k];
  Outcome out;
  out.latency = rule.latency;
  if (!rule.fills || failed_[k] < rule.failFirst) {
    if (rule.fills) ++failed_[k];
    out.filled = false;
    out.error = rule.error;
  }
  return out;
}
