/*
 * Reads the wardrobe document into an ArtCatalogue and holds the tables of words it may use.
 * LoadArtCatalogue fetches the text and hands it to ParseArtCatalogue, which parses the JSON and
 * lets ReadCatalogue walk down through dolls, categories and items. Each reading helper receives
 * the path of its value and throws ReadError at the first problem; ParseArtCatalogue catches it
 * and turns it into the result's error text. The same tables serve the validation and the
 * Art...Names functions, so a word added to a table is at once accepted and listed.
 */
#include "art/art_catalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "art/art_color.h"
#include "platform/data/json_reader.h"

#ifndef VELVETINE_CONTENT_DIR
// This fallback is a relative path, so it is resolved against the process's working directory
// unless the build defines the macro.
#define VELVETINE_CONTENT_DIR "content"
#endif

using nlohmann::json;

namespace {

// Rows are looked up by CategoryIndex, so their order must follow that index. The same word may
// stand in several rows, as "heart" does, because a shape is checked only against its own
// category's row.
const std::vector<std::string> kShapes[kWardrobeCategoryCount] = {
    {"ballgown", "aline", "mermaid", "mini", "slip", "sheath", "empire", "tiered", "skater"},
    {"tee", "tank", "blouse", "crop", "sweater", "jacket", "tube", "corset", "shirt", "hoodie"},
    {"jeans", "trousers", "wideleg", "flared", "shorts", "leggings", "cargo", "miniskirt", "pencil",
     "pleated", "maxi", "tutu"},
    {"bob", "pixie", "lob", "long_straight", "long_waves", "curly", "ponytail", "high_ponytail", "bun",
     "space_buns", "braids", "side_braid", "pigtails", "updo"},
    {"flats", "sneakers", "pumps", "stilettos", "boots", "ankle_boots", "sandals", "platforms", "mary_janes",
     "wedges"},
    {"tote", "clutch", "shoulder", "backpack", "crossbody", "heart", "bucket", "mini"},
    {"stud", "hoop", "drop", "star", "heart", "pearl", "tassel", "chandelier"},
    {"choker", "pendant", "pearls", "chain", "locket", "statement", "beads", "heart"},
    {"round", "cateye", "aviator", "square", "heart", "star", "oval", "visor"},
    {""},
};
const std::vector<std::string> kPatterns = {"solid",  "stripes",  "vstripes", "dots",   "check", "plaid",
                                            "floral", "gradient", "sequin",   "hearts", "stars", "chevron",
                                            "denim",  "leopard",  "lace",     "knit"};
const std::vector<std::string> kSleeves = {"none",  "strap", "cap",  "short",       "puff",
                                           "elbow", "long",  "bell", "offshoulder", "halter"};
const std::vector<std::string> kNecklines = {"round", "v",    "sweetheart",  "square",
                                             "high",  "boat", "offshoulder", "halter"};
// Copies row 8, the eyewear shapes, so that frame and shape accept the same words. It must stay
// below kShapes, since statics in one source file are initialised in order, and the 8 must change
// if the rows move.
const std::vector<std::string> kFrames = kShapes[8];
const std::vector<std::string> kBangs = {"none", "straight", "side", "curtain"};
const std::vector<std::string> kDetails = {"bow",  "belt",  "ruffle", "buttons", "collar", "sash",
                                           "lace", "laces", "buckle", "pocket",  "hood",   "zip"};
const std::vector<std::string> kScenes = {"boutique", "beach_sunset", "city_night", "garden",
                                          "runway",   "ballroom",     "cafe",       "starry_sky"};

// Reading errors carry the document path of the bad value.
struct ReadError {
  // Holds the path and the reason together; ParseArtCatalogue only puts a prefix before it.
  std::string message;
};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ", ") + s;
  return out;
}

glm::vec4 ReadColor(const json& value, const std::string& where) {
  if (!value.is_string()) throw ReadError{where + ": expected a colour text \"#rrggbb\""};
  auto color = ParseArtColor(value.get<std::string>());
  // Syntax is left to ParseArtColor, which returns nothing on bad text; a six-digit colour comes
  // back with alpha 1.
  if (!color)
    throw ReadError{where + ": bad colour \"" + value.get<std::string>() + "\" (use #rrggbb or #rrggbbaa)"};
  return *color;
}

std::string ReadText(const json& value, const std::string& where) {
  if (!value.is_string()) throw ReadError{where + ": expected a text"};
  return value.get<std::string>();
}

float ReadNumber(const json& value, const std::string& where, float lo, float hi) {
  if (!value.is_number()) throw ReadError{where + ": expected a number"};
  float v = value.get<float>();
  // Both bounds are inclusive. The negated test also rejects NaN, for which both comparisons are
  // false.
  if (!(v >= lo && v <= hi)) {
    std::ostringstream s;
    s << where << ": " << v << " is outside " << lo << " .. " << hi;
    throw ReadError{s.str()};
  }
  return v;
}

std::string ReadChoice(const json& value, const std::string& where, const std::vector<std::string>& allowed) {
  std::string v = ReadText(value, where);
  // The match is exact, including case, and the error lists the accepted words so that the
  // document can be corrected from the message alone.
  if (!Contains(allowed, v))
    throw ReadError{where + ": unknown value \"" + v + "\" (one of: " + Join(allowed) + ")"};
  return v;
}

// Starts from ItemLook's defaults and overwrites the fields present in the document, so a key left
// out keeps its default. Known keys are accepted and checked in every category, even where they
// have no bearing. A heel of 0.2 in the first item of the fifth category gives
// "categories[4].items[0].look.heel: 0.2 is outside 0 .. 0.14".
ItemLook ReadLook(const json& j, WardrobeCategory category, const std::string& where) {
  if (!j.is_object()) throw ReadError{where + ": expected an object"};
  ItemLook look;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    std::string at = where + "." + key;
    if (key == "shape") {
      look.shape = ReadChoice(v, at, kShapes[CategoryIndex(category)]);
    } else if (key == "primary") {
      look.primary = ReadColor(v, at);
    } else if (key == "secondary") {
      look.secondary = ReadColor(v, at);
    } else if (key == "accent") {
      look.accent = ReadColor(v, at);
    } else if (key == "pattern") {
      look.pattern = ReadChoice(v, at, kPatterns);
    } else if (key == "patternScale") {
      look.patternScale = ReadNumber(v, at, 0.25f, 4.0f);
    } else if (key == "length") {
      look.length = ReadNumber(v, at, 0, 1);
    } else if (key == "flare") {
      look.flare = ReadNumber(v, at, 0, 1);
    } else if (key == "sleeves") {
      look.sleeves = ReadChoice(v, at, kSleeves);
    } else if (key == "neckline") {
      look.neckline = ReadChoice(v, at, kNecklines);
    } else if (key == "heel") {
      look.heel = ReadNumber(v, at, 0, 0.14f);
    } else if (key == "frame") {
      look.frame = ReadChoice(v, at, kFrames);
    } else if (key == "lensTint") {
      look.lensTint = ReadColor(v, at);
    } else if (key == "bangs") {
      look.bangs = ReadChoice(v, at, kBangs);
    } else if (key == "details") {
      if (!v.is_array()) throw ReadError{at + ": expected a list of texts"};
      for (size_t i = 0; i < v.size(); ++i) {
        // The list keeps the document's order and any duplicates; the index in the path points to
        // the bad entry.
        look.details.push_back(ReadChoice(v[i], at + "[" + std::to_string(i) + "]", kDetails));
      }
    } else if (key == "scene") {
      look.scene = ReadChoice(v, at, kScenes);
    } else {
      // An unknown key is an error rather than being ignored, so a misspelt field cannot silently
      // leave its default in place. A new ItemLook field therefore needs its own branch above.
      throw ReadError{at + ": unknown look field"};
    }
  }
  // Required fields are checked after the loop because keys may come in any order. Backgrounds
  // need a scene and the other categories a shape; both start empty in ItemLook, which is how a
  // missing one is noticed.
  if (category == WardrobeCategory::Bg) {
    if (look.scene.empty()) throw ReadError{where + ".scene: a background needs a scene"};
  } else if (look.shape.empty()) {
    throw ReadError{where + ".shape: missing (one of: " + Join(kShapes[CategoryIndex(category)]) + ")"};
  }
  return look;
}

DollLook ReadDoll(const json& j, const std::string& where) {
  if (!j.is_object()) throw ReadError{where + ": expected an object"};
  DollLook doll;
  // Returns a reference into the document, valid while j lives, and makes each of the five fields
  // mandatory. Unlike ReadLook, this reader looks up fixed keys, so extra keys in a doll are
  // ignored.
  auto need = [&](const char* key) -> const json& {
    auto it = j.find(key);
    if (it == j.end()) throw ReadError{where + "." + key + ": missing"};
    return *it;
  };
  doll.name = ReadText(need("name"), where + ".name");
  doll.skin = ReadColor(need("skin"), where + ".skin");
  doll.hair = ReadColor(need("hair"), where + ".hair");
  doll.eyes = ReadColor(need("eyes"), where + ".eyes");
  doll.lips = ReadColor(need("lips"), where + ".lips");
  return doll;
}

ArtCatalogue ReadCatalogue(const json& root) {
  if (!root.is_object()) throw ReadError{"document: expected an object with \"dolls\" and \"categories\""};
  ArtCatalogue out;
  auto dolls = root.find("dolls");
  if (dolls == root.end() || !dolls->is_array() || dolls->empty()) {
    throw ReadError{"dolls: expected a non-empty list"};
  }
  for (size_t i = 0; i < dolls->size(); ++i)
    out.dolls.push_back(ReadDoll((*dolls)[i], "dolls[" + std::to_string(i) + "]"));

  auto categories = root.find("categories");
  if (categories == root.end() || !categories->is_array()) throw ReadError{"categories: expected a list"};
  // The exact count is established before the loop below indexes the array, since nlohmann's const
  // operator[] does not check the range.
  if (categories->size() != kWardrobeCategoryCount) {
    std::vector<std::string> words;
    for (WardrobeCategory c : kWardrobeCategories) words.emplace_back(CategoryWord(c));
    throw ReadError{"categories: expected the ten categories " + Join(words) + ", found " +
                    std::to_string(categories->size())};
  }
  for (size_t c = 0; c < kWardrobeCategoryCount; ++c) {
    const json& cj = (*categories)[c];
    std::string where = "categories[" + std::to_string(c) + "]";
    if (!cj.is_object()) throw ReadError{where + ": expected an object"};
    CatalogueCategory category;
    auto word = cj.find("word");
    if (word == cj.end()) throw ReadError{where + ".word: missing"};
    category.word = ReadText(*word, where + ".word");
    // Categories are later found by position alone, as in ArtCatalogue::Items, so a swapped pair
    // would show one category's items under another. Comparing the word at each position rules
    // that out.
    if (category.word != CategoryWord(kWardrobeCategories[c])) {
      throw ReadError{where + ".word: expected \"" + std::string(CategoryWord(kWardrobeCategories[c])) +
                      "\" at this position, found \"" + category.word + "\""};
    }
    auto items = cj.find("items");
    // Empty lists are refused, so each category of a successfully read catalogue has at least one
    // item.
    if (items == cj.end() || !items->is_array() || items->empty()) {
      throw ReadError{where + ".items: expected a non-empty list"};
    }
    for (size_t i = 0; i < items->size(); ++i) {
      const json& ij = (*items)[i];
      std::string at = where + ".items[" + std::to_string(i) + "]";
      if (!ij.is_object()) throw ReadError{at + ": expected an object"};
      CatalogueItem item;
      auto name = ij.find("name");
      if (name == ij.end()) throw ReadError{at + ".name: missing"};
      item.name = ReadText(*name, at + ".name");
      if (item.name.empty()) throw ReadError{at + ".name: empty"};
      auto look = ij.find("look");
      if (look == ij.end()) throw ReadError{at + ".look: missing"};
      // The category comes from the position, already matched to the word above, and decides which
      // shapes are allowed.
      item.look = ReadLook(*look, kWardrobeCategories[c], at + ".look");
      category.items.push_back(std::move(item));
    }
    out.categories.push_back(std::move(category));
  }
  return out;
}

}  // namespace

// The static empty list lets the function return a reference even when there is no such category.
// A negative index would become a huge size_t and also end there. The reference into categories
// lasts only while the catalogue is alive and unchanged.
const std::vector<CatalogueItem>& ArtCatalogue::Items(WardrobeCategory category) const {
  static const std::vector<CatalogueItem> kNone;
  const auto c = static_cast<size_t>(CategoryIndex(category));
  return c < categories.size() ? categories[c].items : kNone;
}

ArtCatalogueResult ParseArtCatalogue(std::string_view text) {
  ArtCatalogueResult result;
  json root = ParseJson(text);
  // Malformed JSON is reported by a discarded value, so it is handled here, before the walk
  // begins.
  if (root.is_discarded()) {
    result.error = "wardrobe catalogue: not valid JSON";
    return result;
  }
  try {
    // Assigned only once the whole document has been read, so a failed result keeps an empty
    // catalogue and ok stays false, never a half-filled one.
    result.catalogue = ReadCatalogue(root);
    result.ok = true;
  } catch (const ReadError& e) {
    result.error = "wardrobe catalogue: " + e.message;
  } catch (const json::exception& e) {
    // Errors raised by the JSON library itself end up in the same kind of result, though without a
    // document path of ours.
    result.error = std::string("wardrobe catalogue: ") + e.what();
  }
  return result;
}

ArtCatalogueResult LoadArtCatalogue(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, &text)) {
    ArtCatalogueResult result;
    result.error = "wardrobe catalogue: cannot open " + path;
    return result;
  }
  ArtCatalogueResult result = ParseArtCatalogue(text);
  // The path is added here because ParseArtCatalogue knows only the text, for example "wardrobe
  // catalogue: dolls: expected a non-empty list (in content/wardrobe.json)".
  if (!result.ok) result.error += " (in " + path + ")";
  return result;
}

std::string DefaultArtCataloguePath() {
  return std::string(VELVETINE_CONTENT_DIR) + "/wardrobe.json";
}

// Indexes the table directly, without the range check that Items makes, so the category must be a
// real one. This and the functions below return references to the file's constant tables, so
// nothing is copied.
const std::vector<std::string>& ArtShapeNames(WardrobeCategory category) {
  return kShapes[CategoryIndex(category)];
}
const std::vector<std::string>& ArtPatternNames() {
  return kPatterns;
}
const std::vector<std::string>& ArtSleeveNames() {
  return kSleeves;
}
const std::vector<std::string>& ArtNecklineNames() {
  return kNecklines;
}
const std::vector<std::string>& ArtFrameNames() {
  return kFrames;
}
const std::vector<std::string>& ArtBangsNames() {
  return kBangs;
}
const std::vector<std::string>& ArtDetailNames() {
  return kDetails;
}
const std::vector<std::string>& ArtSceneNames() {
  return kScenes;
}
