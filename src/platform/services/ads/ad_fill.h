// How the simulated ad networks fill their load requests: per network and ad kind, whether a load fills,
// fails with an error text, or fails its first N loads and then fills, and how long a load takes. Also how
// long a rewarded video runs before it is earned, and what the second network's server answers then.
//
// The defaults fill everything after a second, so a player sees and uses ads offline. They are read from
// the "ads" entry of content/settings.json and can be changed by the command line (--ads-fill,
// --ads-latency, --ads-reward-seconds) and by the driver's `ad fill`.
//
//   "ads": {
//     "latency": 1.0, "rewardSeconds": 5, "serverValidation": "ok",
//     "admob": {"banner": "ok", "interstitial": "fail2", "rewarded": {"fill": "fail", "error": "No fill"}},
//     "facebook": {"rewarded": {"fill": "ok", "latency": 3}}
//   }
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ads/ad_kind.h"

struct AdFillRule {
  bool fills = true;   // false: every load fails with `error`
  int failFirst = 0;   // with `fills`: this many loads fail with `error` before the next one fills
  std::string error;   // the failure message the network reports
  double latency = 1;  // seconds from a load request to its outcome
};

enum class ServerValidation { Ok, Fail, None };

struct AdFillSettings {
  AdFillRule rules[2][3];
  double rewardSeconds = 5;  // a rewarded video's countdown before its reward is earned
  // The second network's server answer when a video is earned: validated, refused, or no answer at all.
  ServerValidation validation = ServerValidation::Ok;

  AdFillSettings();
  AdFillRule& Rule(AdNetworkName network, AdKind kind) {
    return rules[static_cast<int>(network)][static_cast<int>(kind)];
  }
  const AdFillRule& Rule(AdNetworkName network, AdKind kind) const {
    return rules[static_cast<int>(network)][static_cast<int>(kind)];
  }
};

// The message a network reports for a load it cannot fill, unless a setting gives another.
const char* DefaultAdError(AdNetworkName network);

// Reads a fill word into `rule`: "ok", "fail", or "fail" followed by a count N ("fail2": the first two loads
// fail, then it fills). False (rule unchanged) for anything else.
bool ParseFillWord(std::string_view word, AdFillRule* rule);

// Reads the "ads" entry of the settings document over `settings`. False with a one-line `error` naming the
// value when one is of the wrong form; `settings` is then left as it was.
bool ReadAdFillSettings(const nlohmann::json& ads, AdFillSettings* settings, std::string* error);
// The settings of <contentDir>/settings.json's "ads" entry over the defaults; the defaults, with `error`
// set, when the file or the entry cannot be read.
AdFillSettings LoadAdFillSettings(const std::string& contentDir, std::string* error);

// --ads-fill FILLS: comma-separated NETWORK.KIND=WORD items, where NETWORK and KIND may be "all" and WORD is
// a fill word ("facebook.all=fail,admob.rewarded=fail1"). False with `error` (settings unchanged) otherwise.
bool ApplyAdFillFlag(std::string_view flag, AdFillSettings* settings, std::string* error);
// --ads-latency SECONDS (0 to 600) for every network and kind.
bool ApplyAdLatencyFlag(std::string_view text, AdFillSettings* settings, std::string* error);
// --ads-reward-seconds SECONDS (0.1 to 600).
bool ApplyAdRewardSecondsFlag(std::string_view text, AdFillSettings* settings, std::string* error);
