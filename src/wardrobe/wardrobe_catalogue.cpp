#include "wardrobe/wardrobe_catalogue.h"

#include <fstream>
#include <sstream>

#include "platform/settings/settings.h"

namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ReadDolls(const nlohmann::json& doc, WardrobeCatalogue& out, std::string* error) {
  auto it = doc.find("dolls");
  if (it == doc.end() || !it->is_array()) return Fail(error, "\"dolls\" must be a list");
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& d = (*it)[i];
    const std::string where = "dolls[" + std::to_string(i) + "]";
    if (!d.is_object()) return Fail(error, where + " must be an object");
    auto name = d.find("name");
    if (name == d.end() || !name->is_string() || name->get<std::string>().empty())
      return Fail(error, where + " needs a \"name\" text");
    out.dolls.push_back({name->get<std::string>(), d});
  }
  return true;
}

bool ReadCategories(const nlohmann::json& doc, WardrobeCatalogue& out, std::string* error) {
  auto it = doc.find("categories");
  if (it == doc.end() || !it->is_array()) return Fail(error, "\"categories\" must be a list");
  if (it->size() != kWardrobeCategoryCount)
    return Fail(error, "\"categories\" must list the ten categories (Dress ... Bg), found " +
                           std::to_string(it->size()));
  for (size_t k = 0; k < kWardrobeCategoryCount; ++k) {
    const auto& c = (*it)[k];
    const std::string expected(CategoryWord(kWardrobeCategories[k]));
    const std::string where = "categories[" + std::to_string(k) + "]";
    if (!c.is_object()) return Fail(error, where + " must be an object");
    auto word = c.find("word");
    if (word == c.end() || !word->is_string() || word->get<std::string>() != expected)
      return Fail(error, where + " must have the word \"" + expected + "\"");
    auto items = c.find("items");
    if (items == c.end() || !items->is_array() || items->empty())
      return Fail(error, where + " (" + expected + ") needs a non-empty \"items\" list");
    for (size_t i = 0; i < items->size(); ++i) {
      const auto& item = (*items)[i];
      const std::string at = expected + " item " + std::to_string(i);
      if (!item.is_object()) return Fail(error, at + " must be an object");
      auto name = item.find("name");
      if (name == item.end() || !name->is_string() || name->get<std::string>().empty())
        return Fail(error, at + " needs a \"name\" text");
      auto look = item.find("look");
      if (look == item.end() || !look->is_object()) return Fail(error, at + " needs a \"look\" object");
      out.categories[k].push_back({name->get<std::string>(), *look});
    }
  }
  return true;
}

}  // namespace

WardrobeCatalogue WardrobeCatalogue::Parse(std::string_view text, std::string* error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  WardrobeCatalogue out;
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, "the wardrobe catalogue is not a JSON object");
    return {};
  }
  if (!ReadDolls(doc, out, error) || !ReadCategories(doc, out, error)) return {};
  if (error) error->clear();
  return out;
}

WardrobeCatalogue WardrobeCatalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot read the wardrobe catalogue " + path);
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  WardrobeCatalogue out = Parse(text.str(), error);
  if (error && !error->empty()) *error = path + ": " + *error;
  return out;
}

std::string WardrobeCatalogue::DefaultPath() {
  return Settings::Current().contentDir + "/wardrobe.json";
}
