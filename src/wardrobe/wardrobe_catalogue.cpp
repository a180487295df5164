/*
 * Reads the wardrobe's JSON text into dolls and per-category item lists. Parse runs ReadDolls and
 * then ReadCategories on one result and discards all of it if either fails, so callers get a
 * complete catalogue or an empty one. Load adds the file reading and puts the path before the
 * message. Shared keeps one static copy of Load's outcome, failure included, and repeats the read
 * when the path, write time or size differs.
 */
#include "wardrobe/wardrobe_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/data/json_reader.h"
#include "platform/settings/settings.h"

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// An empty list passes here, while ReadCategories insists on at least one item per category.
bool ReadDolls(const nlohmann::json& doc, WardrobeCatalogue& out, std::string* error) {
  const nlohmann::json* list = JsonList(doc, "dolls");
  if (!list) return Fail(error, "\"dolls\" must be a list");
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& d = (*list)[i];
    const std::string where = "dolls[" + std::to_string(i) + "]";
    if (!d.is_object()) return Fail(error, where + " must be an object");
    const std::optional<std::string> name = JsonText(d, "name");
    if (!name || name->empty()) return Fail(error, where + " needs a \"name\" text");
    out.dolls.push_back({*name, d});
  }
  return true;
}

bool ReadCategories(const nlohmann::json& doc, WardrobeCatalogue& out, std::string* error) {
  const nlohmann::json* it = JsonList(doc, "categories");
  if (!it) return Fail(error, "\"categories\" must be a list");
  if (it->size() != kWardrobeCategoryCount)
    return Fail(error, "\"categories\" must list the ten categories (Dress ... Bg), found " +
                           std::to_string(it->size()));
  for (size_t k = 0; k < kWardrobeCategoryCount; ++k) {
    const auto& c = (*it)[k];
    const std::string expected(CategoryWord(kWardrobeCategories[k]));
    const std::string where = "categories[" + std::to_string(k) + "]";
    if (!c.is_object()) return Fail(error, where + " must be an object");
    // The place in the list decides which slot the items go into, so the word must match that
    // place; two swapped categories fail here instead of filling each other's slots. A missing
    // word compares unequal too.
    if (JsonText(c, "word") != expected)
      return Fail(error, where + " must have the word \"" + expected + "\"");
    const nlohmann::json* items = JsonList(c, "items");
    if (!items || items->empty())
      return Fail(error, where + " (" + expected + ") needs a non-empty \"items\" list");
    for (size_t i = 0; i < items->size(); ++i) {
      const auto& item = (*items)[i];
      const std::string at = expected + " item " + std::to_string(i);
      if (!item.is_object()) return Fail(error, at + " must be an object");
      const std::optional<std::string> name = JsonText(item, "name");
      if (!name || name->empty()) return Fail(error, at + " needs a \"name\" text");
      const nlohmann::json* look = JsonObject(item, "look");
      if (!look) return Fail(error, at + " needs a \"look\" object");
      out.categories[k].push_back({*name, *look});
    }
  }
  return true;
}

}  // namespace

WardrobeCatalogue WardrobeCatalogue::Parse(std::string_view text, std::string* error) {
  const std::optional<nlohmann::json> doc = ParseJsonObject(text);
  WardrobeCatalogue out;
  if (!doc) {
    Fail(error, "the wardrobe catalogue is not a JSON object");
    return {};
  }
  if (!ReadDolls(*doc, out, error) || !ReadCategories(*doc, out, error)) return {};
  if (error) error->clear();
  return out;
}

WardrobeCatalogue WardrobeCatalogue::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text)) {
    Fail(error, "cannot read the wardrobe catalogue " + path);
    return {};
  }
  WardrobeCatalogue out = Parse(text, error);
  if (error && !error->empty()) *error = path + ": " + *error;
  return out;
}

// The reference itself stays valid, but a later call that rereads the file replaces the contents,
// so pointers to single items must not be kept across calls.
const WardrobeCatalogue& WardrobeCatalogue::Shared(std::string* error) {
  struct Cached {
    std::string path;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    std::string error;
    WardrobeCatalogue catalogue;
    bool read = false;
  };
  static Cached cached;
  const std::string path = DefaultPath();
  std::error_code ec;
  // Taken before the read, so a file changed during it shows another stamp on the next call and is
  // read again. For a missing file the time is a fixed minimum and the size 0, so the failure is
  // kept until the file appears.
  const auto written = std::filesystem::last_write_time(path, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
  if (!cached.read || cached.path != path || cached.written != written || cached.size != size) {
    // The text goes to the cache first, so a first caller that passes null does not lose it for
    // later ones.
    cached.catalogue = Load(path, &cached.error);
    cached.path = path;
    cached.written = written;
    cached.size = size;
    cached.read = true;
  }
  if (error) *error = cached.error;
  return cached.catalogue;
}

std::string WardrobeCatalogue::DefaultPath() {
  return Settings::Current().contentDir + "/wardrobe.json";
}
