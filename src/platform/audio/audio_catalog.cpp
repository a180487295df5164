// Reads clips.json without letting a damaged file escape as an exception: every fault becomes a log line.
#include "platform/audio/audio_catalog.h"

#include <filesystem>
#include <optional>

#include "platform/data/json_reader.h"
#include "platform/log/log.h"

namespace {

// Appends the valid entries of list `key`; an absent list is simply empty.
void ReadList(const nlohmann::json& doc, const char* key, const std::filesystem::path& folder,
              const std::string& path, std::vector<ClipInfo>* out) {
  if (!JsonMember(doc, key)) return;
  const nlohmann::json* list = JsonList(doc, key);
  // A list of the wrong type costs only that list; the caller goes on to the next key.
  if (!list) {
    Log::Write("Audio catalogue " + path + ": \"" + key + "\" is not a list; ignored");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string where = "Audio catalogue " + path + ": " + key + "[" + std::to_string(i) + "]";
    std::optional<std::string> name = JsonText(entry, "name"), file = JsonText(entry, "file");
    // An empty name is accepted, but an empty file is not, because joined to the folder it would
    // give just the folder's path.
    if (!name || !file || file->empty()) {
      Log::Write(where + " needs a text \"name\" and \"file\"; skipped");
      continue;
    }
    ClipInfo clip;
    clip.name = *name;
    // With folder "content/audio", "../sfx/tap.ogg" becomes "content/sfx/tap.ogg"; an absolute
    // path replaces the folder. The disk is not consulted, so a missing file shows up only on
    // loading.
    clip.file = (folder / *file).lexically_normal().string();
    if (JsonMember(entry, "length")) {
      // Zero is accepted. A negative or non-numeric length leaves the default 0 and the clip is
      // still added.
      if (std::optional<double> length = JsonNumber(entry, "length"); length && *length >= 0) {
        clip.length = *length;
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
  if (!ReadTextFile(path, &text)) {
    Log::Write("Audio catalogue " + path + " cannot be read; no clips");
    return catalog;
  }
  std::optional<nlohmann::json> doc = ParseJsonObject(text);
  if (!doc) {
    Log::Write("Audio catalogue " + path + " is not a JSON object; no clips");
    return catalog;
  }
  // For a bare "clips.json" the folder is empty, so clip paths stay relative to the working
  // directory.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  ReadList(*doc, "music", folder, path, &catalog.music);
  ReadList(*doc, "effects", folder, path, &catalog.effects);
  ReadList(*doc, "compliments", folder, path, &catalog.compliments);
  return catalog;
}

// Names must match exactly, and a name in both music and effects gives the music clip. The pointer
// refers into the catalogue's own vectors, so it must not outlive the catalogue or a change to
// that list.
const ClipInfo* AudioCatalog::Find(std::string_view name) const {
  for (const auto* list : {&music, &effects, &compliments}) {
    for (const ClipInfo& clip : *list) {
      if (clip.name == name) return &clip;
    }
  }
  return nullptr;
}
