/*
 * Walks tags and prices side by side, with the shared index also serving as the dress number in
 * the ownership lookup. Each price is read into a record that decides whether the tag is hidden or
 * which tint, icon and label it gets. Nothing here turns a tag back on, so painting again can hide
 * more tags but not bring one back.
 */
#include "wardrobe/doll_cloth_changer.h"

#include <algorithm>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/player_data.h"
#include "state/price_list.h"

void DollClothChanger::Start() {
  PaintTags();
}

void DollClothChanger::PaintTags() {
  const auto& prices = PlayerData::Dress_Price;
  if (prices.size() < Dress_Price.size())
    Log::Write("DollClothChanger: " + std::to_string(Dress_Price.size()) + " dress price tags but " +
               std::to_string(prices.size()) +
               " prices loaded; load the dress price list before the tags are painted");
  // Stops at the shorter list: with 12 tags and 10 prices, tags 0 to 9 are painted.
  const size_t count = std::min(prices.size(), Dress_Price.size());
  for (size_t i = 0; i < count; ++i) {
    GameObject* tag = Dress_Price[i].get();
    if (!tag) continue;
    const ItemPrice price = ItemPrice::Read(prices[i]);
    if (price.IsFree() || PriceList::IsOwned(WardrobeCategory::Dress, static_cast<int32_t>(i), price.entry)) {
      tag->SetActive(false);
      continue;
    }
    const bool diamonds = price.InDiamonds();
    // Each part is painted on its own, so a tag without an Image still gets its icon and label.
    if (auto* tint = tag->GetComponent<Image>())
      tint->color = diamonds ? Color::FromBytes(131, 81, 243, 255) : Color::FromBytes(243, 81, 172, 255);
    if (GameObject* icon = tag->Child(0))
      if (auto* picture = icon->GetComponent<Image>()) picture->sprite = diamonds ? Diamond : Coin;
    if (GameObject* label = tag->Child(1))
      if (auto* text = label->GetComponent<Text>()) text->text = price.label;
  }
}

REGISTER_TYPE(DollClothChanger) {
  type.Field("Dress_Price", &DollClothChanger::Dress_Price);
  type.Field("Diamond", &DollClothChanger::Diamond);
  type.Field("Coin", &DollClothChanger::Coin);
  type.Op("PaintTags", &DollClothChanger::PaintTags);
}
