// The records a later launch builds the dress-up scene from instead of making the wardrobe's art: they
// give back exactly what the made art gives, a file of other art or a damaged one is refused, and the
// art cache reads a good file instead of making anything (and writes one when it made the art).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "art/art_fixture.h"
#include "art/art_version.h"
#include "art/doll_art_cache.h"
#include "art/wardrobe_records.h"
#include "platform/data/json_reader.h"
#include "support/temp_dir.h"

namespace {

constexpr uint64_t kHash = 0xfedcba9876543210ull;

void ExpectSameRecords(const WardrobeArt& got, const WardrobeArt& want) {
  for (WardrobeCategory c : kWardrobeCategories) {
    if (const auto* garments = want.Garments(c)) {
      ASSERT_EQ(got.Garments(c)->size(), garments->size());
      for (size_t i = 0; i < garments->size(); ++i) {
        SCOPED_TRACE(ArtIconName(c, static_cast<int>(i)));
        const GarmentArt& g = (*got.Garments(c))[i];
        const GarmentArt& w = (*garments)[i];
        EXPECT_EQ(g.mesh.name, w.mesh.name);
        EXPECT_EQ(g.boneNames, w.boneNames);
        EXPECT_EQ(g.footTilt, w.footTilt) << "to the bit: the feet take the same pose";
        EXPECT_EQ(g.heelLift, w.heelLift);
      }
    } else if (const auto* accessories = want.Accessories(c)) {
      ASSERT_EQ(got.Accessories(c)->size(), accessories->size());
      for (size_t i = 0; i < accessories->size(); ++i) {
        EXPECT_EQ((*got.Accessories(c))[i].mesh.name, (*accessories)[i].mesh.name);
        EXPECT_EQ((*got.Accessories(c))[i].boneName, (*accessories)[i].boneName);
      }
    } else {
      ASSERT_EQ(got.backgrounds.size(), want.backgrounds.size());
      for (size_t i = 0; i < want.backgrounds.size(); ++i) {
        EXPECT_EQ(got.backgrounds[i].width, want.backgrounds[i].width);
        EXPECT_EQ(got.backgrounds[i].height, want.backgrounds[i].height);
      }
    }
  }
}

TEST(WardrobeRecords, GiveBackWhatTheMadeArtGivesWithoutStreams) {
  const std::string text = WardrobeRecordsJson(ShippedWardrobe(), kHash);
  WardrobeArt read;
  std::string error;
  ASSERT_TRUE(ReadWardrobeRecords(text, kHash, ShippedCatalogue(), &read, &error)) << error;
  ExpectSameRecords(read, ShippedWardrobe());
  EXPECT_TRUE(read.dresses[0].mesh.positions.empty());
  EXPECT_TRUE(read.backgrounds[0].rgba.empty());
  EXPECT_LT(text.size(), 64u * 1024) << "small enough to read at every launch";
}

TEST(WardrobeRecords, AFileOfOtherArtOrDamagedIsRefused) {
  const std::string good = WardrobeRecordsJson(ShippedWardrobe(), kHash);
  auto edited = [&](auto edit) {
    nlohmann::json doc = ParseJson(good);
    edit(doc);
    return doc.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    uint64_t hash;
  };
  const Case cases[] = {
      {"not JSON", "{\"art\": ", kHash},
      {"a list", "[]", kHash},
      {"other art", good, kHash + 1},
      {"no hash", edited([](nlohmann::json& d) { d.erase("art"); }), kHash},
      {"an item too few", edited([](nlohmann::json& d) { d["Top"].erase(0); }), kHash},
      {"a category missing", edited([](nlohmann::json& d) { d.erase("Necklace"); }), kHash},
      {"a bone that is not a name", edited([](nlohmann::json& d) { d["Dress"][2]["bones"][0] = 7; }), kHash},
      {"half a foot tilt", edited([](nlohmann::json& d) { d["Shoes"][1]["footTilt"][0].erase(3); }), kHash},
      {"no heel lift", edited([](nlohmann::json& d) { d["Shoes"][1].erase("heelLift"); }), kHash},
      {"an accessory without a bone", edited([](nlohmann::json& d) { d["Bag"][0].erase("bone"); }), kHash},
      {"a background without a size", edited([](nlohmann::json& d) { d["Bg"][3]["width"] = 0; }), kHash},
      {"a huge background", edited([](nlohmann::json& d) { d["Bg"][3]["height"] = 1 << 20; }), kHash},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WardrobeArt read;
    read.dresses.resize(1);
    std::string error;
    EXPECT_FALSE(ReadWardrobeRecords(c.text, c.hash, ShippedCatalogue(), &read, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read.dresses.size(), 1u) << "left as it was";
  }
}

// Two caches of the same catalogue text (so of the same art) under different paths: the first makes the
// art and writes the records; the second reads them and makes nothing, which shows in a record edited
// in the file being the one it hands out.
TEST(WardrobeRecords, TheArtCacheReadsAGoodFileInsteadOfMakingTheArt) {
  TempDir dir("velvetine-records");
  ASSERT_FALSE(dir.Path().empty());
  std::string catalogueText;
  ASSERT_TRUE(ReadTextFile(DefaultArtCataloguePath(), &catalogueText));
  for (const char* name : {"a.json", "b.json", "c.json"}) std::ofstream(dir.File(name)) << catalogueText;
  const std::string records = dir.File("icons/0123456789abcdef/wardrobe_records.json");

  DollArtCache& maker = DollArtCache::ForCatalogue(dir.File("a.json"));
  maker.PrepareWardrobe(false, records);
  ExpectSameRecords(maker.Wardrobe(), ShippedWardrobe());
  std::string text;
  ASSERT_TRUE(ReadTextFile(records, &text)) << "written when the art was made, its folder made too";
  EXPECT_FALSE(std::filesystem::exists(records + ".part"));

  nlohmann::json doc = ParseJson(text);
  doc["Shoes"][1]["heelLift"] = 0.25;
  std::ofstream(records) << doc.dump();
  DollArtCache& reader = DollArtCache::ForCatalogue(dir.File("b.json"));
  ASSERT_EQ(reader.ContentHash(), maker.ContentHash());
  reader.PrepareWardrobe(false, records);
  EXPECT_EQ(reader.Garment(WardrobeCategory::Shoes, 1)->heelLift, 0.25f);
  EXPECT_EQ(reader.Garment(WardrobeCategory::Shoes, 0)->boneNames, ShippedWardrobe().shoes[0].boneNames);
  EXPECT_FALSE(reader.HasItemArt(WardrobeCategory::Dress, 0));
  // A worn item's art is made as always.
  reader.Hold(WardrobeCategory::Dress, 0);
  EXPECT_EQ(reader.Garment(WardrobeCategory::Dress, 0)->mesh.positions,
            ShippedWardrobe().dresses[0].mesh.positions);
  reader.LetGo(WardrobeCategory::Dress, 0);

  // Keeping every item's art (icons to draw) makes the art whatever the file says.
  DollArtCache& keeper = DollArtCache::ForCatalogue(dir.File("c.json"));
  keeper.PrepareWardrobe(true, records);
  EXPECT_EQ(keeper.Garment(WardrobeCategory::Shoes, 1)->heelLift, ShippedWardrobe().shoes[1].heelLift);
  EXPECT_TRUE(keeper.HasItemArt(WardrobeCategory::Dress, 0));
  keeper.KeepItemArt(false);
}

}  // namespace
