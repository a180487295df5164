// The build's settings: where the remote configuration lives, the identity the game reports, the store and
// share texts, and the folder the content is read from. Read once at launch from content/settings.json and
// reached by the game through Settings::Current(), one of the services set (platform/services/services.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

// The package identifier of this build; content/settings.json names it too.
inline constexpr const char* kDefaultPackageId = "com.velvetine.dressup";

struct Settings {
  std::string configHost = "https://config.velvetine.example";
  // The configuration document's address: --config-url when given, else configHost + kConfigPath.
  std::string configUrl = "https://config.velvetine.example/appLumora/android";
  // Certificate authority file for the configuration server (--ca-file); empty: the system's store.
  std::string caFile;
  std::string appVersion = "1.0.0";
  std::string packageId = kDefaultPackageId;
  std::string storeUrl = "https://play.google.com";
  std::string shareMessage = "I'm styling looks in Velvetine! Come and dress up with me:";
  // Game services: the avatar address of the local player (empty: the default picture), the leaderboard's
  // identifier, and the achievements' identifiers by their constant name (achievement_wedding_week ...).
  std::string playerAvatarUrl;
  std::string leaderboardId = "com.velvetine.dressup";
  std::vector<std::pair<std::string, std::string>> achievementIds;
  // Folder of the game's data files (catalogue, levels, sounds, this file).
  std::string contentDir = VELVETINE_CONTENT_DIR;

  // Path of the configuration document below configHost.
  static constexpr const char* kConfigPath = "/appLumora/android";
  // Name of the settings file inside the content folder.
  static constexpr const char* kFileName = "settings.json";

  // The installed settings; MissingService until Install (or Reset) is called.
  static const Settings& Current();
  // Installs a copy of `settings`, which every later Current() returns (launch, and tests that need other
  // values).
  static void Install(Settings settings);
  // Installs the defaults above (a fresh launch in tests).
  static void Reset();
};

// Reads <contentDir>/settings.json over the defaults (keys that are missing keep their default; unknown keys
// are ignored) and derives configUrl from configHost. On a missing or malformed file, or a value of the wrong
// type, returns the defaults and sets `error` to a one-line reason.
Settings LoadSettings(const std::string& contentDir, std::string* error);
