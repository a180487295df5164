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
bool ReadText(const nlohmann::json& doc, const char* key, std::string& out, const std::string& file,
              std::string* error) {
  if (!JsonMember(doc, key)) return true;
  std::optional<std::string> text = JsonText(doc, key);
  if (!text) {
    if (error) *error = file + ": \"" + key + "\" must be a text";
    return false;
  }
  out = std::move(*text);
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
  std::optional<nlohmann::json> parsed = ParseJsonObject(text);
  if (!parsed) {
    if (error) *error = file + " is not a JSON object";
    return defaults;
  }
  const nlohmann::json& doc = *parsed;
  Settings s = defaults;
  if (!ReadText(doc, "configHost", s.configHost, file, error) ||
      !ReadText(doc, "appVersion", s.appVersion, file, error) ||
      !ReadText(doc, "packageId", s.packageId, file, error) ||
      !ReadText(doc, "storeUrl", s.storeUrl, file, error) ||
      !ReadText(doc, "shareMessage", s.shareMessage, file, error))
    return defaults;
  while (!s.configHost.empty() && s.configHost.back() == '/') s.configHost.pop_back();
  s.configUrl = s.configHost + Settings::kConfigPath;
  if (error) error->clear();
  return s;
}
