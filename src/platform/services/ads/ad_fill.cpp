/*
 * Builds the simulated networks' fill settings from built-in defaults, the JSON settings file and
 * command line flags. LoadAdFillSettings starts from the defaults and passes the "ads" entry to
 * ReadAdFillSettings, while the Apply functions change settings that already exist. Both routes
 * share ParseFillWord and the same upper limit on seconds. Readers that can fail halfway work on a
 * copy and store it at the end, so a bad value leaves the caller's settings unchanged. Whatever is
 * applied later overwrites the earlier value.
 */
#include "platform/services/ads/ad_fill.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/settings/settings.h"

namespace {

constexpr double kMaxSeconds = 600;
constexpr int kMaxFailFirst = 1000000;

// Accepts text only when the number takes up all of it and lies in lo..kMaxSeconds: "2.5" passes,
// while "2.5s" and "1e2" leave characters over, as the fixed format reads no exponent. from_chars
// also reads "inf" and "nan", hence the isfinite test. `out` is written only on success.
bool ParseSeconds(std::string_view text, double lo, double* out) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > kMaxSeconds)
    return false;
  *out = v;
  return true;
}

// The same limits for a JSON number; a quoted one such as "2" is refused.
bool ReadSeconds(const nlohmann::json& value, double lo, double* out) {
  if (!value.is_number()) return false;
  double v = value.get<double>();
  if (!std::isfinite(v) || v < lo || v > kMaxSeconds) return false;
  *out = v;
  return true;
}

// Keeps empty parts, so "a,,b" gives three. The parts are views into `text`, whose characters must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// One kind's entry: a fill word, or an object with "fill", "error" and "latency".
bool ReadRule(const nlohmann::json& entry, AdFillRule* rule, const std::string& where, std::string* error) {
  // Starts from the rule as it stands, so fields the entry omits keep their values, such as the
  // latency set for all ads.
  AdFillRule r = *rule;
  if (entry.is_string()) {
    if (!ParseFillWord(entry.get<std::string>(), &r)) {
      *error = where + " must be \"ok\", \"fail\" or \"failN\"";
      return false;
    }
    *rule = r;
    return true;
  }
  if (!entry.is_object()) {
    *error = where + " must be a fill word or an object";
    return false;
  }
  if (auto it = entry.find("fill"); it != entry.end())
    if (!it->is_string() || !ParseFillWord(it->get<std::string>(), &r)) {
      *error = where + ".fill must be \"ok\", \"fail\" or \"failN\"";
      return false;
    }
  if (auto it = entry.find("error"); it != entry.end()) {
    if (!it->is_string()) {
      *error = where + ".error must be a text";
      return false;
    }
    r.error = it->get<std::string>();
  }
  if (auto it = entry.find("latency"); it != entry.end())
    if (!ReadSeconds(*it, 0, &r.latency)) {
      *error = where + ".latency must be 0 to 600 seconds";
      return false;
    }
  *rule = r;
  return true;
}

}  // namespace

AdFillSettings::AdFillSettings() {
  // The failure text differs by network, so AdFillRule's own defaults cannot supply it.
  for (AdNetworkName n : kAdNetworks)
    for (AdKind k : kAdKinds) Rule(n, k).error = DefaultAdError(n);
}

const char* DefaultAdError(AdNetworkName network) {
  return network == AdNetworkName::Admob ? "No ad to show." : "No fill";
}

bool ParseFillWord(std::string_view word, AdFillRule* rule) {
  if (word == "ok") {
    rule->fills = true;
    rule->failFirst = 0;
    return true;
  }
  if (word == "fail") {
    rule->fills = false;
    rule->failFirst = 0;
    return true;
  }
  // "fail3" gives fills = true with failFirst = 3. The count must use up the rest of the word and
  // lie in 1..kMaxFailFirst, so "fail0" and "fail2x" are refused. The rule's error and latency are
  // left as they are.
  if (word.size() > 4 && word.substr(0, 4) == "fail") {
    std::string_view digits = word.substr(4);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > kMaxFailFirst) return false;
    rule->fills = true;
    rule->failFirst = n;
    return true;
  }
  return false;
}

bool ReadAdFillSettings(const nlohmann::json& ads, AdFillSettings* settings, std::string* error) {
  if (!ads.is_object()) {
    *error = "\"ads\" must be an object";
    return false;
  }
  AdFillSettings s = *settings;
  if (auto it = ads.find("latency"); it != ads.end()) {
    double latency = 0;
    if (!ReadSeconds(*it, 0, &latency)) {
      *error = "ads.latency must be 0 to 600 seconds";
      return false;
    }
    // The shared latency goes into each rule before the per-network entries are read, so that they
    // can override it: a latency of 1 with facebook.rewarded at 3 leaves the other five rules at
    // 1.
    for (AdNetworkName n : kAdNetworks)
      for (AdKind k : kAdKinds) s.Rule(n, k).latency = latency;
  }
  if (auto it = ads.find("rewardSeconds"); it != ads.end())
    if (!ReadSeconds(*it, 0.1, &s.rewardSeconds)) {
      *error = "ads.rewardSeconds must be 0.1 to 600 seconds";
      return false;
    }
  if (auto it = ads.find("serverValidation"); it != ads.end()) {
    const std::string word = it->is_string() ? it->get<std::string>() : "";
    if (word == "ok")
      s.validation = ServerValidation::Ok;
    else if (word == "fail")
      s.validation = ServerValidation::Fail;
    else if (word == "none")
      s.validation = ServerValidation::None;
    else {
      *error = "ads.serverValidation must be \"ok\", \"fail\" or \"none\"";
      return false;
    }
  }
  for (AdNetworkName n : kAdNetworks) {
    auto net = ads.find(AdNetworkWord(n));
    if (net == ads.end()) continue;
    const std::string where = std::string("ads.") + AdNetworkWord(n);
    if (!net->is_object()) {
      *error = where + " must be an object";
      return false;
    }
    for (AdKind k : kAdKinds) {
      auto entry = net->find(AdKindWord(k));
      if (entry == net->end()) continue;
      if (!ReadRule(*entry, &s.Rule(n, k), where + "." + AdKindWord(k), error)) return false;
    }
  }
  *settings = s;
  return true;
}

AdFillSettings LoadAdFillSettings(const std::string& contentDir, std::string* error) {
  AdFillSettings settings;
  const std::string file = contentDir + "/" + Settings::kFileName;
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read the settings file " + file;
    return settings;
  }
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = file + " is not a JSON object";
    return settings;
  }
  auto it = doc.find("ads");
  // A missing "ads" entry is not a failure: the defaults apply and `error` stays untouched.
  if (it == doc.end()) return settings;
  std::string why;
  if (!ReadAdFillSettings(*it, &settings, &why)) *error = file + ": " + why;
  return settings;
}

bool ApplyAdFillFlag(std::string_view flag, AdFillSettings* settings, std::string* error) {
  AdFillSettings s = *settings;
  for (std::string_view item : Split(flag, ',')) {
    const size_t dot = item.find('.'), eq = item.find('=');
    if (dot == std::string_view::npos || eq == std::string_view::npos || eq < dot) {
      *error = "--ads-fill takes NETWORK.KIND=ok|fail|failN items separated by commas, got '" +
               std::string(item) + "'";
      return false;
    }
    // For "admob.rewarded=fail1" the dot is at 5 and the equals sign at 14, so the kind is the 8
    // characters from 6.
    const std::string_view netWord = item.substr(0, dot), kindWord = item.substr(dot + 1, eq - dot - 1);
    std::vector<AdNetworkName> nets;
    std::vector<AdKind> kinds;
    if (netWord == "all")
      nets.assign(std::begin(kAdNetworks), std::end(kAdNetworks));
    else if (auto n = ParseAdNetwork(netWord))
      nets.push_back(*n);
    if (kindWord == "all")
      kinds.assign(std::begin(kAdKinds), std::end(kAdKinds));
    else if (auto k = ParseAdKind(kindWord))
      kinds.push_back(*k);
    if (nets.empty() || kinds.empty()) {
      *error = "--ads-fill: '" + std::string(item) +
               "' names no network (admob, facebook, all) or no kind (banner, interstitial, rewarded, all)";
      return false;
    }
    // Items apply from left to right, so "all.all=fail,admob.banner=ok" fails everything except
    // AdMob banners. One bad item discards the whole flag, because only the copy has changed.
    for (AdNetworkName n : nets)
      for (AdKind k : kinds)
        if (!ParseFillWord(item.substr(eq + 1), &s.Rule(n, k))) {
          *error = "--ads-fill: '" + std::string(item) + "' must end in =ok, =fail or =failN";
          return false;
        }
  }
  *settings = s;
  return true;
}

bool ApplyAdLatencyFlag(std::string_view text, AdFillSettings* settings, std::string* error) {
  double latency = 0;
  if (!ParseSeconds(text, 0, &latency)) {
    *error = "--ads-latency needs 0 to 600 seconds, got '" + std::string(text) + "'";
    return false;
  }
  // Replaces each rule's latency, including those the settings file gave to single kinds.
  for (AdNetworkName n : kAdNetworks)
    for (AdKind k : kAdKinds) settings->Rule(n, k).latency = latency;
  return true;
}

bool ApplyAdRewardSecondsFlag(std::string_view text, AdFillSettings* settings, std::string* error) {
  // Can write straight into the settings, because ParseSeconds stores nothing when it refuses the
  // text.
  if (!ParseSeconds(text, 0.1, &settings->rewardSeconds)) {
    *error = "--ads-reward-seconds needs 0.1 to 600 seconds, got '" + std::string(text) + "'";
    return false;
  }
  return true;
}
