/*
 * Turns the level list's JSON text into a LevelCatalogue and refuses it whole at the first fault
 * found. Load reads the file and passes its text to Parse, which walks categories and levels in
 * order and has ReadLevel check each level's rewards and target look. Problems travel back as a
 * false return with a text in `error`, and Parse and Load turn that into an empty catalogue.
 * CheckItemsExist is a separate step for the caller, since Parse does not know how many items the
 * wardrobe holds.
 */
#include "wardrobe/level_catalogue.h"

#include <limits>
#include <optional>

#include "art/art_catalogue.h"
#include "platform/data/json_reader.h"
#include "platform/settings/settings.h"

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The value is read as 64 bits and range-checked before narrowing, so 2147483648 is refused
// instead of wrapping to a negative number. On failure `out` is left as it was.
bool ReadInt(const nlohmann::json& obj, const char* key, int32_t& out) {
  const std::optional<int64_t> v = JsonInt(obj, key);
  if (!v || *v < 0 || *v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(*v);
  return true;
}

// The name is optional and stays empty when absent. On failure `out` may be partly filled, so the
// caller has to drop it, as Parse does.
bool ReadLevel(const nlohmann::json& l, const std::string& where, LevelEntry& out, std::string* error) {
  if (!l.is_object()) return Fail(error, where + " must be an object");
  if (std::optional<std::string> name = JsonText(l, "name")) out.name = *name;
  if (!ReadInt(l, "coin", out.coin) || !ReadInt(l, "diamond", out.diamond))
    return Fail(error, where + " needs whole non-negative \"coin\" and \"diamond\" rewards");
  auto targets = l.find("targets");
  if (targets == l.end() || !targets->is_array() || targets->size() != LevelCatalogue::kTargets)
    return Fail(error, where + " needs exactly four \"targets\"");
  bool seen[kWardrobeCategoryCount] = {};
  for (size_t s = 0; s < LevelCatalogue::kTargets; ++s) {
    const auto& t = (*targets)[s];
    const std::string at = where + " target " + std::to_string(s);
    if (!t.is_object()) return Fail(error, at + " must be an object");
    const std::optional<std::string> word = JsonText(t, "word");
    auto category = word ? CategoryFromTargetWord(*word) : std::nullopt;
    if (!category || !HasHolder(*category))
      return Fail(error, at + " must name one of Dress, Top, Bottom, Hair, Shoes, Goggles");
    if (!ReadInt(t, "index", out.targets[s].index))
      return Fail(error, at + " needs a whole \"index\" of 0 or more");
    out.targets[s].category = *category;
    if (seen[CategoryIndex(*category)]) return Fail(error, where + " asks twice for " + *word);
    seen[CategoryIndex(*category)] = true;
  }
  // Checked after the loop so that the order of the targets does not matter: Dress, Hair, Shoes,
  // Top is refused just as Top, Hair, Shoes, Dress is.
  if (seen[CategoryIndex(WardrobeCategory::Dress)] &&
      (seen[CategoryIndex(WardrobeCategory::Top)] || seen[CategoryIndex(WardrobeCategory::Bottom)]))
    return Fail(error,
                where + " asks for a dress together with a top or a bottom, which cannot be worn together");
  return true;
}

}  // namespace

LevelCatalogue LevelCatalogue::Parse(std::string_view text, std::string* error) {
  const std::optional<nlohmann::json> doc = ParseJsonObject(text);
  if (!doc) {
    Fail(error, "the level list is not a JSON object");
    return {};
  }
  const nlohmann::json* cats = JsonList(*doc, "levelCategories");
  if (!cats || cats->size() != kCategories) {
    Fail(error, "\"levelCategories\" must list eight level categories");
    return {};
  }
  LevelCatalogue out;
  for (size_t n = 0; n < kCategories; ++n) {
    const auto& c = (*cats)[n];
    const std::string where = "level category " + std::to_string(n);
    const nlohmann::json* levels = JsonList(c, "levels");
    if (!levels || levels->size() != kLevelsPerCategory) {
      Fail(error, where + " must be an object with ten \"levels\"");
      return {};
    }
    LevelCategoryEntry entry;
    if (std::optional<std::string> name = JsonText(c, "name")) entry.name = *name;
    for (size_t m = 0; m < kLevelsPerCategory; ++m) {
      LevelEntry level;
      if (!ReadLevel((*levels)[m], where + " level " + std::to_string(m), level, error)) return {};
      entry.levels.push_back(std::move(level));
    }
    out.categories.push_back(std::move(entry));
  }
  // Load tells success from failure by this text being empty, so a message left from an earlier
  // call must not survive.
  if (error) error->clear();
  return out;
}

LevelCatalogue LevelCatalogue::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text)) {
    Fail(error, "cannot read the level list " + path);
    return {};
  }
  LevelCatalogue out = Parse(text, error);
  if (error && !error->empty()) *error = path + ": " + *error;
  return out;
}

std::string LevelCatalogue::DefaultPath() {
  return Settings::Current().contentDir + "/levels.json";
}

// ReadInt has kept negatives out, so only the upper end is tested: with 5 items, index 4 passes
// and 5 fails. A catalogue without categories passes, so a failed read has to be noticed by its
// own error.
bool LevelCatalogue::CheckItemsExist(const ArtCatalogue& wardrobe, std::string* error) const {
  for (size_t n = 0; n < categories.size(); ++n)
    for (size_t m = 0; m < categories[n].levels.size(); ++m)
      for (const LevelTarget& t : categories[n].levels[m].targets)
        if (t.index >= wardrobe.ItemCount(t.category))
          return Fail(error, "level category " + std::to_string(n) + " level " + std::to_string(m) +
                                 " asks for " + std::string(TargetWord(t.category)) + " " +
                                 std::to_string(t.index) + ", but the wardrobe has " +
                                 std::to_string(wardrobe.ItemCount(t.category)));
  if (error) error->clear();
  return true;
}
