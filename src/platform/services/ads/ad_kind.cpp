/*
 * Maps the ad networks and kinds to their words and titles, and finds the enum value for a word by
 * comparing it with those same words.
 */
#include "platform/services/ads/ad_kind.h"

const char* AdNetworkWord(AdNetworkName network) {
  return network == AdNetworkName::Admob ? "admob" : "facebook";
}

const char* AdKindWord(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "banner";
}

const char* AdNetworkTitle(AdNetworkName network) {
  return network == AdNetworkName::Admob ? "AdMob" : "Audience Network";
}

std::optional<AdNetworkName> ParseAdNetwork(std::string_view word) {
  // An exact, case-sensitive match: "admob" is found, "AdMob" is not.
  for (AdNetworkName n : kAdNetworks)
    if (word == AdNetworkWord(n)) return n;
  return std::nullopt;
}

std::optional<AdKind> ParseAdKind(std::string_view word) {
  for (AdKind k : kAdKinds)
    if (word == AdKindWord(k)) return k;
  return std::nullopt;
}
