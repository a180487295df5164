/*
 * Turns the light part of a wardrobe's art into one JSON document and back. The document holds the
 * art hash and one list per category, in item order, under the category's word. Reading checks the
 * hash first, then each list's length against the catalogue, then each record, and fills a local
 * wardrobe that reaches the caller only when everything passed. The writer and the readers share
 * field names and element order, so a change to one needs the same change in the other.
 */
#include "art/wardrobe_records.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/json_reader.h"
#include "platform/data/replace_file.h"

namespace {

using nlohmann::json;

// The scalar part comes first, matching the order in which `QuatValue` passes the numbers to glm's
// constructor. No rotation is [1, 0, 0, 0].
json Quat(const glm::quat& q) {
  return json::array({q.w, q.x, q.y, q.z});
}

// Gives nothing unless the value is an array of exactly four numbers. The length is not checked,
// so a quaternion that is not normalized is returned as it stands.
std::optional<glm::quat> QuatValue(const json& value) {
  if (!value.is_array() || value.size() != 4) return std::nullopt;
  float parts[4];
  for (size_t i = 0; i < 4; ++i) {
    std::optional<double> n = JsonNumberValue(value[i]);
    if (!n) return std::nullopt;
    parts[i] = static_cast<float>(*n);
  }
  return glm::quat(parts[0], parts[1], parts[2], parts[3]);
}

std::string Key(WardrobeCategory c) {
  return std::string(CategoryWord(c));
}

// The lists of a record being filled.
std::vector<GarmentArt>* GarmentList(WardrobeArt& art, WardrobeCategory c) {
  // Casting const away is allowed here because `art` itself came in as non-const; this reuses the
  // category switch of `Garments` instead of repeating it.
  return const_cast<std::vector<GarmentArt>*>(std::as_const(art).Garments(c));
}
std::vector<AccessoryArt>* AccessoryList(WardrobeArt& art, WardrobeCategory c) {
  return const_cast<std::vector<AccessoryArt>*>(std::as_const(art).Accessories(c));
}

// Bones are appended, so `out` must start with an empty list. A bad bone or tilt leaves `out`
// partly filled, which does no harm because the caller then discards the whole wardrobe.
bool ReadGarment(const json& record, GarmentArt& out) {
  std::optional<std::string> name = JsonText(record, "mesh");
  const json* bones = JsonList(record, "bones");
  const json* tilt = JsonList(record, "footTilt");
  std::optional<double> lift = JsonNumber(record, "heelLift");
  if (!name || !bones || !tilt || tilt->size() != 2 || !lift) return false;
  out.mesh.name = *name;
  for (const json& bone : *bones) {
    std::optional<std::string> b = JsonTextValue(bone);
    if (!b) return false;
    out.boneNames.push_back(*b);
  }
  for (size_t side = 0; side < 2; ++side) {
    std::optional<glm::quat> q = QuatValue((*tilt)[side]);
    if (!q) return false;
    out.footTilt[side] = *q;
  }
  out.heelLift = static_cast<float>(*lift);
  return true;
}

bool ReadAccessory(const json& record, AccessoryArt& out) {
  std::optional<std::string> name = JsonText(record, "mesh");
  std::optional<std::string> bone = JsonText(record, "bone");
  if (!name || !bone) return false;
  out.mesh.name = *name;
  out.boneName = *bone;
  return true;
}

// Sizes must be from 1 to 8192. The check is made on the 64-bit values, before they are narrowed
// to int, so a huge number cannot wrap into a valid one.
bool ReadBackground(const json& record, ArtPicture& out) {
  std::optional<int64_t> width = JsonInt(record, "width");
  std::optional<int64_t> height = JsonInt(record, "height");
  if (!width || !height || *width <= 0 || *height <= 0 || *width > 8192 || *height > 8192) return false;
  out.width = static_cast<int>(*width);
  out.height = static_cast<int>(*height);
  return true;
}

}  // namespace

std::string WardrobeRecordsJson(const WardrobeArt& art, uint64_t contentHash) {
  json doc;
  // Kept as text so that all 64 bits survive in any JSON reader, including those that hold numbers
  // as doubles, which are exact only up to 2^53.
  doc["art"] = std::to_string(contentHash);
  for (WardrobeCategory c : kWardrobeCategories) {
    json list = json::array();
    if (const auto* garments = art.Garments(c)) {
      for (const GarmentArt& g : *garments)
        list.push_back({{"mesh", g.mesh.name},
                        {"bones", g.boneNames},
                        {"footTilt", json::array({Quat(g.footTilt[0]), Quat(g.footTilt[1])})},
                        {"heelLift", g.heelLift}});
    } else if (const auto* accessories = art.Accessories(c)) {
      for (const AccessoryArt& a : *accessories)
        list.push_back({{"mesh", a.mesh.name}, {"bone", a.boneName}});
    } else {
      // Reached when both lookups give null, so this relies on `Bg` being the only such category
      // in the list.
      for (const ArtPicture& p : art.backgrounds) list.push_back({{"width", p.width}, {"height", p.height}});
    }
    doc[Key(c)] = std::move(list);
  }
  return doc.dump();
}

bool ReadWardrobeRecords(std::string_view text, uint64_t contentHash, const ArtCatalogue& catalogue,
                         WardrobeArt* out, std::string* error) {
  std::optional<json> doc = ParseJsonObject(text);
  if (!doc) {
    *error = "not a JSON object";
    return false;
  }
  // A missing hash is refused here too, since an empty optional never equals a string.
  if (JsonText(*doc, "art") != std::to_string(contentHash)) {
    *error = "made from other art";
    return false;
  }
  WardrobeArt art;
  for (WardrobeCategory c : kWardrobeCategories) {
    const json* list = JsonList(*doc, Key(c));
    const size_t count = catalogue.Items(c).size();
    // Records are matched to items by position alone, so a list with one entry too many or too few
    // cannot be used.
    if (!list || list->size() != count) {
      *error = "the " + Key(c) + " records do not match the catalogue";
      return false;
    }
    bool ok = true;
    if (c == WardrobeCategory::Bg) {
      art.backgrounds.resize(count);
      for (size_t i = 0; i < count && ok; ++i) ok = ReadBackground((*list)[i], art.backgrounds[i]);
    } else if (auto* garments = GarmentList(art, c)) {
      garments->resize(count);
      // `ok` in the condition stops at the first bad record, so a later good one cannot hide the
      // failure.
      for (size_t i = 0; i < count && ok; ++i) ok = ReadGarment((*list)[i], (*garments)[i]);
    } else if (auto* accessories = AccessoryList(art, c)) {
      accessories->resize(count);
      for (size_t i = 0; i < count && ok; ++i) ok = ReadAccessory((*list)[i], (*accessories)[i]);
    }
    if (!ok) {
      *error = "a " + Key(c) + " record is damaged";
      return false;
    }
  }
  *out = std::move(art);
  return true;
}

bool WriteWardrobeRecords(const std::string& path, const std::string& text, std::string* error) {
  std::error_code ec;
  const std::filesystem::path target(path);
  // A bare file name has no folder to make. The error code is not examined here; if the folder
  // could not be made, the result of `ReplaceFile` is what the caller gets.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  return ReplaceFile(path, text, error);
}
