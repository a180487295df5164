// What sets one category's shop apart from the others, as data: how a tapped item goes on the doll, when
// the capture control shows after each kind of choice, the purchase popup's icon list and whether the
// choice rescores the level's target look.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/sprite.h"
#include "state/wardrobe_category.h"

class ArrayManager;
class FemaleModalController;

// When the capture control shows after a choice.
enum class CaptureRule {
  Shown,            // always
  CompleteLook,     // exactly when the doll wears a dress, or a top and a bottom
  WhenBottomShown,  // exactly when the bottom holder is shown
  WhenTopShown,     // exactly when the top holder is shown
  IfCompleteLook,   // shown when the look is complete, otherwise left as it is
};

struct ShopRules {
  WardrobeCategory category = WardrobeCategory::Dress;
  // The doll controller's put-on operation; null for the categories without a holder of their own.
  void (FemaleModalController::*putOn)(int32_t) = nullptr;
  // Doll1 and Doll2 are shown at the start of every tap (Bag, Earring, Necklace) or at its end (Bg).
  bool dollsFirst = false;
  bool dollsLast = false;
  CaptureRule onOwned = CaptureRule::CompleteLook;
  CaptureRule onVideoUnlocked = CaptureRule::Shown;
  CaptureRule afterBuying = CaptureRule::CompleteLook;
  // The top hides the popup container at once when its videos are all watched.
  bool hideContainerOnVideoUnlock = false;
  // The popup's item icons in ArrayManager; null for the categories without a list.
  std::vector<SpritePtr> ArrayManager::*icons = nullptr;
  // Whether a choice rescores the level's target look (every category but the background).
  bool checksPair = true;
};

// The rules of each category, in WardrobeCategory order.
const ShopRules& RulesOf(WardrobeCategory category);
