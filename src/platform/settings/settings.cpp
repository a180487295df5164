#include "platform/settings/settings.h"

#include <optional>
#include <utility>

#include "platform/data/json_reader.h"
#include "platform/services/services.h"

namespace {

// The installed copy; the services set points at it while it is installed.
Settings& Installed() {
  static Settings settings;
  return settings;
}

// Copies a text value of `doc` into `out` when present; false (with `error` set) for a non-text value.
bool ReadText(const nlohmann::ordered_json& doc, const char* key, std::string& out, const std::string& file,
              std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_string()) {
    if (error) *error = file + ": \"" + key + "\" must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Reads an object of texts (name to identifier) in document order; false (with `error`) otherwise.
bool ReadTextMap(const nlohmann::ordered_json& doc, const char* key,
                 std::vector<std::pair<std::string, std::string>>& out, const std::string& file,
                 std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  bool ok = it->is_object();
  std::vector<std::pair<std::string, std::string>> read;
  if (ok)
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
      if (!entry.value().is_string()) {
        ok = false;
        break;
      }
      read.emplace_back(entry.key(), entry.value().get<std::string>());
    }
  if (!ok) {
    if (error) *error = file + ": \"" + key + "\" must be an object of texts";
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace

const Settings& Settings::Current() {
  return Services::Get<Settings>();
}

void Settings::Install(Settings settings) {
  Installed() = std::move(settings);
  Services::Install(&Installed());
}

void Settings::Reset() {
  Install(Settings());
}

Settings LoadSettings(const std::string& contentDir, std::string* error) {
  Settings defaults;
  defaults.contentDir = contentDir;
  const std::string file = contentDir + "/" + Settings::kFileName;
  std::string text;
  if (!ReadTextFile(file, &text)) {
    if (error) *error = "cannot read the settings file " + file;
    return defaults;
  }
  // Kept in document order: the achievements are listed in the order the settings give them.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = file + " is not a JSON object";
    return defaults;
  }
  Settings s = defaults;
  if (!ReadText(doc, "configHost", s.configHost, file, error) ||
      !ReadText(doc, "appVersion", s.appVersion, file, error) ||
      !ReadText(doc, "packageId", s.packageId, file, error) ||
      !ReadText(doc, "storeUrl", s.storeUrl, file, error) ||
      !ReadText(doc, "shareMessage", s.shareMessage, file, error) ||
      !ReadText(doc, "playerAvatarUrl", s.playerAvatarUrl, file, error) ||
      !ReadText(doc, "leaderboardId", s.leaderboardId, file, error) ||
      !ReadTextMap(doc, "achievements", s.achievementIds, file, error))
    return defaults;
  while (!s.configHost.empty() && s.configHost.back() == '/') s.configHost.pop_back();
  s.configUrl = s.configHost + Settings::kConfigPath;
  if (error) error->clear();
  return s;
}
