#include "wardrobe/level_catalogue.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/settings/settings.h"
#include "wardrobe/wardrobe_catalogue.h"

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ReadInt(const nlohmann::json& obj, const char* key, int32_t& out) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  if (v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool ReadLevel(const nlohmann::json& l, const std::string& where, LevelEntry& out, std::string* error) {
  if (!l.is_object()) return Fail(error, where + " must be an object");
  auto name = l.find("name");
  if (name != l.end() && name->is_string()) out.name = name->get<std::string>();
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
    auto word = t.find("word");
    auto category = word != t.end() && word->is_string() ? CategoryFromTargetWord(word->get<std::string>())
                                                         : std::nullopt;
    if (!category || !HasHolder(*category))
      return Fail(error, at + " must name one of Dress, Top, Bottom, Hair, Shoes, Goggles");
    if (!ReadInt(t, "index", out.targets[s].index))
      return Fail(error, at + " needs a whole \"index\" of 0 or more");
    out.targets[s].category = *category;
    if (seen[CategoryIndex(*category)])
      return Fail(error, where + " asks twice for " + word->get<std::string>());
    seen[CategoryIndex(*category)] = true;
  }
  if (seen[CategoryIndex(WardrobeCategory::Dress)] &&
      (seen[CategoryIndex(WardrobeCategory::Top)] || seen[CategoryIndex(WardrobeCategory::Bottom)]))
    return Fail(error,
                where + " asks for a dress together with a top or a bottom, which cannot be worn together");
  return true;
}

}  // namespace

LevelCatalogue LevelCatalogue::Parse(std::string_view text, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, "the level list is not a JSON object");
    return {};
  }
  auto cats = doc.find("levelCategories");
  if (cats == doc.end() || !cats->is_array() || cats->size() != kCategories) {
    Fail(error, "\"levelCategories\" must list eight level categories");
    return {};
  }
  LevelCatalogue out;
  for (size_t n = 0; n < kCategories; ++n) {
    const auto& c = (*cats)[n];
    const std::string where = "level category " + std::to_string(n);
    auto levels = c.is_object() ? c.find("levels") : c.end();
    if (!c.is_object() || levels == c.end() || !levels->is_array() || levels->size() != kLevelsPerCategory) {
      Fail(error, where + " must be an object with ten \"levels\"");
      return {};
    }
    LevelCategoryEntry entry;
    if (auto name = c.find("name"); name != c.end() && name->is_string())
      entry.name = name->get<std::string>();
    for (size_t m = 0; m < kLevelsPerCategory; ++m) {
      LevelEntry level;
      if (!ReadLevel((*levels)[m], where + " level " + std::to_string(m), level, error)) return {};
      entry.levels.push_back(std::move(level));
    }
    out.categories.push_back(std::move(entry));
  }
  if (error) error->clear();
  return out;
}

LevelCatalogue LevelCatalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot read the level list " + path);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  LevelCatalogue out = Parse(text.str(), error);
  if (error && !error->empty()) *error = path + ": " + *error;
  return out;
}

std::string LevelCatalogue::DefaultPath() {
  return Settings::Current().contentDir + "/levels.json";
}

bool LevelCatalogue::CheckItemsExist(const WardrobeCatalogue& wardrobe, std::string* error) const {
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
