// Reads clips.json without letting a damaged file escape as an exception: every fault becomes a log line.
#include "platform/audio/audio_catalog.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/log/log.h"

namespace {

// The whole file; false when it is not a readable regular file (libstdc++ throws on reading a folder).
bool ReadFile(const std::string& path, std::string* text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  } catch (const std::exception&) {
    return false;
  }
}

// Appends the valid entries of list `key`; an absent list is simply empty.
void ReadList(const nlohmann::json& doc, const char* key, const std::filesystem::path& folder,
              const std::string& path, std::vector<ClipInfo>* out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_array()) {
    Log::Write("Audio catalogue " + path + ": \"" + key + "\" is not a list; ignored");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& entry = (*it)[i];
    const std::string where = "Audio catalogue " + path + ": " + key + "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("file") || !entry["file"].is_string() || entry["file"].get<std::string>().empty()) {
      Log::Write(where + " needs a text \"name\" and \"file\"; skipped");
      continue;
    }
    ClipInfo clip;
    clip.name = entry["name"].get<std::string>();
    clip.file = (folder / entry["file"].get<std::string>()).lexically_normal().string();
    if (auto length = entry.find("length"); length != entry.end()) {
      if (length->is_number() && std::isfinite(length->get<double>()) && length->get<double>() >= 0) {
        clip.length = length->get<double>();
      } else {
        Log::Write(where + " has a bad \"length\"; taken as unknown");
      }
    }
    out->push_back(std::move(clip));
  }
}

}  // namespace

AudioCatalog AudioCatalog::Load(const std::string& path) {
  AudioCatalog catalog;
  std::string text;
  if (!ReadFile(path, &text)) {
    Log::Write("Audio catalogue " + path + " cannot be read; no clips");
    return catalog;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Write("Audio catalogue " + path + " is not a JSON object; no clips");
    return catalog;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  ReadList(doc, "music", folder, path, &catalog.music);
  ReadList(doc, "effects", folder, path, &catalog.effects);
  ReadList(doc, "compliments", folder, path, &catalog.compliments);
  return catalog;
}

const ClipInfo* AudioCatalog::Find(std::string_view name) const {
  for (const auto* list : {&music, &effects, &compliments}) {
    for (const ClipInfo& clip : *list) {
      if (clip.name == name) return &clip;
    }
  }
  return nullptr;
}
