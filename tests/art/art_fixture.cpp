/*
 * Loads the shipped catalogue and generates the doll and wardrobe from it, each on first use and
 * then kept in a function-local static. The mesh list holds pointers into those statics, so its
 * entries stay valid after the list is copied or dropped.
 */
#include "art_fixture.h"

#include <gtest/gtest.h>

const ArtCatalogue& ShippedCatalogue() {
  static const ArtCatalogueResult loaded = LoadArtCatalogue(DefaultArtCataloguePath());
  // Outside the static's initialiser, so it runs on every call and each test that asks for a
  // broken catalogue fails, not just the first.
  EXPECT_TRUE(loaded.ok) << loaded.error;
  return loaded.catalogue;
}

const DollArt& ShippedDoll() {
  static const DollArt doll = GenerateDoll(ShippedCatalogue().dolls.at(0));
  return doll;
}

const WardrobeArt& ShippedWardrobe() {
  static const WardrobeArt wardrobe = GenerateWardrobe(ShippedCatalogue());
  return wardrobe;
}

std::vector<LabelledMesh> AllSkinnedMeshes() {
  std::vector<LabelledMesh> out;
  const DollArt& doll = ShippedDoll();
  out.push_back({"Body", &doll.body, &doll.boneNames});
  out.push_back({"Bikini_Top", &doll.bikiniTop.mesh, &doll.bikiniTop.boneNames});
  out.push_back({"Bikini_Bottom", &doll.bikiniBottom.mesh, &doll.bikiniBottom.boneNames});
  out.push_back({"Defult_Hair", &doll.defaultHair.mesh, &doll.defaultHair.boneNames});
  const WardrobeArt& w = ShippedWardrobe();
  for (WardrobeCategory c : {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom,
                             WardrobeCategory::Hair, WardrobeCategory::Shoes, WardrobeCategory::Eye}) {
    const auto& list = *w.Garments(c);
    for (size_t i = 0; i < list.size(); ++i) {
      out.push_back({ArtIconName(c, int(i)), &list[i].mesh, &list[i].boneNames});
    }
  }
  return out;
}
