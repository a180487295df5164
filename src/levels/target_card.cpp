/*
 * Reads what the doll wears, scores it against a level's target card and writes the score onto
 * that card. WornIcon reduces a holder to one icon or null, and ScoreLook compares those icons
 * with the bundle's targets slot by slot.
 */
#include "levels/target_card.h"

#include <string>
#include <string_view>

#include "levels/pair_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/player_data.h"

namespace {
// The whole name must match, case included: "Dress" passes, "Dress_2" does not.
bool IsTargetCategory(std::string_view name) {
  for (std::string_view word : {"Dress", "Top", "Bottom", "Hair", "Goggles", "Earring", "Necklace", "Shoes"})
    if (name == word) return true;
  return false;
}
}  // namespace

SpritePtr WornIcon(const WornCategory& worn) {
  if (!worn.holder || !worn.holder->IsActiveSelf() || !worn.items) return nullptr;
  if (worn.current < 0 || static_cast<size_t>(worn.current) >= worn.items->size()) return nullptr;
  const Ref<ClothType>& item = (*worn.items)[static_cast<size_t>(worn.current)];
  return item ? item->sprite_icon : nullptr;
}

int32_t ScoreLook(const GameObject* card, const ClothBundle& bundle, const WornLook& look) {
  int32_t score = 0;
  if (!card) return score;
  for (int s = 0; s < target_card::kSlots; ++s) {
    const GameObject* slot = card->Child(s);
    if (!slot || !IsTargetCategory(slot->name) || static_cast<size_t>(s) >= bundle.Item.size()) continue;
    const SpritePtr& wanted = bundle.Item[static_cast<size_t>(s)];
    // Needed because a hidden holder gives a null icon, which would equal a null target and earn
    // 25.
    if (!wanted) continue;
    for (const WornCategory& worn : look)
      if (WornIcon(worn) == wanted) score += 25;
  }
  return score;
}

void ShowCardScore(GameObject* card, int32_t score, bool percentSign) {
  GameObject* progress = card ? card->Child(target_card::kProgress) : nullptr;
  if (!progress) return;
  if (GameObject* label = progress->Child(0))
    if (auto* text = label->GetComponent<Text>())
      text->text = std::to_string(score) + (percentSign ? "%" : "");
  // Dividing by a float keeps the fraction: 75 fills 0.75 of the bar.
  if (GameObject* bar = progress->Child(1))
    if (auto* fill = bar->GetComponent<Image>()) fill->SetFillAmount(static_cast<float>(score) / 100.0f);
}

GameObject* CurrentCard() {
  if (!PairManager::inst) return nullptr;
  return PairManager::inst->Card(PlayerData::CurrentCatIndex, PlayerData::CurentPairIndex);
}
