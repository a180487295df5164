/*
 * Moves a parsed configuration document into PlayerPrefs as text. The bundled file goes through
 * the same strict reader and the same storing step as a document handed in by a caller, so both
 * leave the same keys and the same mark behind.
 */
#include "config/config_store.h"

#include <filesystem>
#include <system_error>

#include "config/config_keys.h"
#include "platform/data/json_reader.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"

void StoreFirebaseData(const FirebaseData& doc) {
  // A keyword that occurs twice keeps its later value, and an ads entry overrides a data entry of
  // the same keyword because ads are written second.
  for (const Data& d : doc.data) PlayerPrefs::SetString(d.keyword, d.value);
  for (const Ads& a : doc.ads) {
    PlayerPrefs::SetString(a.keyword, a.value);
    PlayerPrefs::SetString(a.keyword + "2", a.value2);
    PlayerPrefs::SetString(a.keyword + "3", a.value3);
  }
  // Set last, so the mark stands for a finished pass over the entries.
  Keys::RemoteConfigSeeded().Set("true");
}

std::string ReadFirebaseDataFile(const std::string& path, FirebaseData* out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return path + " is not a readable file";
  auto size = std::filesystem::file_size(path, error);
  if (error) return path + " cannot be read";
  if (size > kMaxConfigDocumentBytes)
    return path + " is larger than " + std::to_string(kMaxConfigDocumentBytes) + " bytes";
  std::string text;
  if (!ReadTextFile(path, &text, kMaxConfigDocumentBytes)) return path + " cannot be read";
  return ReadFirebaseData(text, out);
}

bool SeedBundledConfig(const std::string& path, FirebaseData* stored) {
  if (Keys::RemoteConfigSeeded().IsTrue()) return false;
  FirebaseData doc;
  std::string reason = ReadFirebaseDataFile(path, &doc);
  if (!reason.empty()) {
    Log::Write("Bundled configuration not stored: " + reason);
    return false;
  }
  StoreFirebaseData(doc);
  Log::Write("Settings taken from the bundled configuration " + path + " into the preference store");
  // Moved out only once storing is done with it.
  if (stored) *stored = std::move(doc);
  return true;
}
