// A target-look card and the score of a look against it. A card's children, in this fixed order: the four
// target slots (each named after the category it asks for), the progress display (a label, then a fill
// picture), the lock overlay, the done mark. The score adds 25 for every slot whose name is a target
// category and whose icon is the very icon of an item one of the six holders shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "state/player_data.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/cloth_type.h"

namespace target_card {
inline constexpr int kSlots = 4;
inline constexpr int kProgress = 4;
inline constexpr int kLock = 5;
inline constexpr int kDone = 6;
}  // namespace target_card

// One worn category as the judges see it: its holder, its item records and the index of the item on it.
struct WornCategory {
  GameObject* holder = nullptr;
  const std::vector<Ref<ClothType>>* items = nullptr;
  int32_t current = 0;
};

// The six holders in scoring order: Dress, Top, Bottom, Hair, Shoes, Goggles.
using WornLook = std::array<WornCategory, 6>;

// The look the doll wears now, from a judge that holds the six holders and their item lists under the
// design's names (the tool bar and the ready panel both do), at PlayerData's current indexes.
template <typename Judge>
WornLook WornLookOf(const Judge& j) {
  return {{{j.Dress.get(), &j.DressClothType, PlayerData::CurrentDress_Index},
           {j.Top.get(), &j.TopClothType, PlayerData::CurrentTop_Index},
           {j.Bottom.get(), &j.BottomClothType, PlayerData::CurrentBottom_Index},
           {j.Hair.get(), &j.HairClothType, PlayerData::CurrentHair_Index},
           {j.Shoes.get(), &j.ShoesClothType, PlayerData::CurrentShoes_Index},
           {j.Goggles.get(), &j.GogglesClothType, PlayerData::CurrentEye_Index}}};
}

// The icon of the item on a shown holder, or null (hidden holder, index outside the list).
SpritePtr WornIcon(const WornCategory& worn);
// The score in percent of `look` against `card` and the level's `bundle`.
int32_t ScoreLook(const GameObject* card, const ClothBundle& bundle, const WornLook& look);
// Writes `score` into the card's progress display: the label (followed by "%" when `percentSign`) and the
// fill level score / 100. Nothing on a card with too few children.
void ShowCardScore(GameObject* card, int32_t score, bool percentSign);
// The card of the level being played (PairManager's card of PlayerData.CurrentCatIndex and
// CurentPairIndex), or null.
GameObject* CurrentCard();
