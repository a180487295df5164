// The two simulated ad networks and the three kinds of advert they serve, with the words the settings, the
// command line and the driver use for them ("admob", "facebook"; "banner", "interstitial", "rewarded").
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AdNetworkName { Admob, Facebook };
enum class AdKind { Banner, Interstitial, Rewarded };

inline constexpr AdNetworkName kAdNetworks[] = {AdNetworkName::Admob, AdNetworkName::Facebook};
inline constexpr AdKind kAdKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

// "admob" / "facebook".
const char* AdNetworkWord(AdNetworkName network);
// "banner" / "interstitial" / "rewarded".
const char* AdKindWord(AdKind kind);
// The network's name as the player reads it on a test ad ("AdMob", "Audience Network").
const char* AdNetworkTitle(AdNetworkName network);
// The words back; nothing for any other word.
std::optional<AdNetworkName> ParseAdNetwork(std::string_view word);
std::optional<AdKind> ParseAdKind(std::string_view word);
