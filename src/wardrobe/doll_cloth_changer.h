// Paints the price tags of the dress items when it first runs: owned and free dresses lose their tag,
// diamond prices get the violet tint and the diamond icon, coin prices the pink tint and the coin icon.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

class DollClothChanger : public Component {
 public:
  // One tag per dress item: its own tint picture, child 0 the currency picture, child 1 the price label.
  std::vector<Ref<GameObject>> Dress_Price;
  SpritePtr Diamond, Coin;

  // Needs PlayerData.Dress_Price loaded; tags beyond the price list are left as they are, with a log line.
  void Start() override;
  // Paints every tag from PlayerData.Dress_Price and the "Dress_Item" keys.
  void PaintTags();
};
