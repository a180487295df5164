// The dress-up screen's interface: the play panel with the item drawer (category row, one inventory panel
// per drawer index with an item button and price tag per item, arrows), BottomToolSelection and the dress
// price tags' DollClothChanger; the balance counters of every screen with LiveCoinManager; the wallets;
// and the DollSelection switch with its two (empty) panels, which the front end fills.
#pragma once

#include "scenes/scene_parts.h"
#include "state/wardrobe_category.h"

// The category of each drawer (and tool) index: the dress-up group first (index 0 Dress, 4 Shoes), the
// make-up group from index 6 (6 Hair, 7 Eye).
inline constexpr WardrobeCategory kDrawerCategories[kWardrobeCategoryCount] = {
    WardrobeCategory::Dress,   WardrobeCategory::Top,     WardrobeCategory::Bottom, WardrobeCategory::Bag,
    WardrobeCategory::Shoes,   WardrobeCategory::Bg,      WardrobeCategory::Hair,   WardrobeCategory::Eye,
    WardrobeCategory::Earring, WardrobeCategory::Necklace};

// Initial balances of a first run.
inline constexpr int kInitialCoins = 500;
inline constexpr int kInitialDiamonds = 20;

// Builds under parts.screens (and the "Wallets" root) and returns what it built (the scene keeps it in
// parts.drawer); needs the doll section's parts.
DrawerParts BuildDrawerSection(DressUpParts& parts);
