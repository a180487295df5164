/*
 * Finds the record of the level being played through two indexes kept in PlayerData: the first
 * picks a level category, the second a level inside it.
 */
#include "wardrobe/cloth_manager.h"

#include "platform/engine/registry.h"
#include "state/player_data.h"

const ClothBundle* ClothManager::CurrentBundle() const {
  const int32_t n = PlayerData::CurrentCatIndex, m = PlayerData::CurentPairIndex;
  if (n < 0 || static_cast<size_t>(n) >= allClothAssets.size()) return nullptr;
  const auto& bundles = allClothAssets[static_cast<size_t>(n)].clothBundles;
  // Checked against this category's own list, so categories may hold different numbers of levels.
  if (m < 0 || static_cast<size_t>(m) >= bundles.size()) return nullptr;
  // Points into the list itself, so it must not be kept across a change to allClothAssets.
  return &bundles[static_cast<size_t>(m)];
}

REGISTER_TYPE(ClothBundle) {
  type.Field("Name", &ClothBundle::Name);
  type.Field("Coin", &ClothBundle::Coin);
  type.Field("Diamond", &ClothBundle::Diamond);
  type.Field("Item", &ClothBundle::Item);
}

REGISTER_TYPE(AllClothAsset) {
  type.Field("Name", &AllClothAsset::Name);
  type.Field("clothBundles", &AllClothAsset::clothBundles);
}

REGISTER_TYPE(ClothManager) {
  type.Reset(&ClothManager::ResetToLaunchValues);
  type.Instance("inst", &ClothManager::inst);
  type.Field("allClothAssets", &ClothManager::allClothAssets);
}
