// The per-level data of the wardrobe: for each of the eight level categories and each of its ten levels,
// the coin and diamond rewards and the icons of the four items the level's target look asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

// One level: its rewards and target icons (slot 0 to 3), compared by identity with ClothType.sprite_icon.
struct ClothBundle {
  std::string Name;
  int32_t Coin = 0;
  int32_t Diamond = 0;
  std::vector<SpritePtr> Item;
};

// One level category: its ten levels, indexed by PlayerData.CurentPairIndex.
struct AllClothAsset {
  std::string Name;
  std::vector<ClothBundle> clothBundles;
};

class ClothManager : public Component {
 public:
  static inline Ref<ClothManager> inst;
  // One entry per level category, indexed by PlayerData.CurrentCatIndex.
  std::vector<AllClothAsset> allClothAssets;

  void Awake() override { inst = this; }
  // The record of the level being played (PlayerData.CurrentCatIndex, CurentPairIndex); nullptr when the
  // indexes lie outside the lists.
  const ClothBundle* CurrentBundle() const;

  // inst absent: a fresh launch.
  static void ResetToLaunchValues() { inst = nullptr; }
};
