// The target-look card panel, over the play panel: one page of ten cards per level category. A card shows
// the four items its level asks for (each slot named after its category), the last score with its bar,
// a lock overlay until the level is reached and a done mark once it was completed at 100 percent.
#include <string>

#include "levels/level_manager.h"
#include "levels/pair_manager.h"
#include "levels/target_card.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_loop_widgets.h"
#include "scenes/level_art.h"
#include "state/wardrobe_category.h"
#include "wardrobe/cloth_manager.h"

namespace {

constexpr glm::vec2 kCardSize{480, 270};
constexpr float kSlotSize = 96;

// The slot's name: the category word that begins its icon's name ("Hair_3" asks for Hair).
std::string SlotName(const SpritePtr& icon) {
  if (!icon) return "Empty";
  return icon->name.substr(0, icon->name.find('_'));
}

GameObject* BuildCard(GameObject* page, int m, const ClothBundle* bundle, Color accent) {
  const int column = m % 2, row = m / 2;
  GameObject* card =
      MakeBox("Card" + std::to_string(m), page, {column == 0 ? -250.0f : 250.0f, 505.0f - row * 285.0f},
              kCardSize, MenuColors::Cream(), 34)
          ->GetGameObject();
  for (int s = 0; s < target_card::kSlots; ++s) {
    SpritePtr icon =
        bundle && s < static_cast<int>(bundle->Item.size()) ? bundle->Item[static_cast<size_t>(s)] : nullptr;
    Image* slot = MakePicture(SlotName(icon), card, {-168.0f + s * 112.0f, 20}, {kSlotSize, kSlotSize}, icon);
    if (!icon || (!icon->pixels && !icon->paint)) slot->color = accent;
  }
  // The progress display: the bar's track is the display itself, its label beside it, its fill over it.
  Image* track = MakeBox("Progress", card, {-50, -80}, {300, 30}, MenuColors::Petal(), 15);
  GameObject* progress = track->GetGameObject();
  Text* label = MakeLabel("Score", progress, "", {225, 0}, {130, 60}, 40, MenuColors::Plum(), true);
  (void)label;
  Image* fill = MakeBox("Fill", progress, {0, 0}, {300, 30}, MenuColors::Rose(), 15);
  fill->filled = true;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);

  GameObject* lock = MakeNode("Lock", card, {0, 0}, kCardSize);
  Image* shade = lock->AddComponent<Image>();
  shade->color = Color{0.16f, 0.06f, 0.14f, 0.55f};
  shade->sprite = RoundedSprite("CardLock", static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 34);
  shade->raycastTarget = false;
  MakePicture("LockIcon", lock, {0, 0}, {110, 110}, LevelGlyphSprite(LevelGlyph::Lock, 110));

  GameObject* done =
      MakePicture("Done", card, {200, 95}, {70, 70}, LevelGlyphSprite(LevelGlyph::Done, 70))->GetGameObject();
  done->SetActive(false);
  MakeLabel("LevelName", card, "Level " + std::to_string(m + 1), {-120, 100}, {220, 56}, 36,
            MenuColors::Plum(), true);
  return card;
}

}  // namespace

void BuildCardPanel(DressUpParts& parts, GameLoopParts& loop) {
  GameObject* panel = MakeScreen("PairPanel", parts.screens, MenuColors::Shade());
  loop.pairPanel = panel;
  // Short enough to stay whole below a banner (the panel then gives up the top strip).
  GameObject* sheet = MakeBox("Sheet", panel, {0, 0}, {1040, 1700}, MenuColors::Blush(), 60)->GetGameObject();
  MakeLabel("Title", sheet, "Target looks", {0, 780}, {800, 100}, 72, MenuColors::Plum(), true);

  GameObject* holder = GameObject::Create("PairManager", parts.world);
  auto* manager = holder->AddComponent<PairManager>();
  loop.pairs = manager;
  manager->PairPanel = panel;

  GameObject* clothes = parts.world ? parts.world->FindChild("ClothManager") : nullptr;
  auto* cloth = clothes ? clothes->GetComponent<ClothManager>() : nullptr;
  if (!cloth) Log::Write("Dress-up scene: the cards have no levels (no ClothManager)");
  for (int n = 0; n < LevelManager::kCategories; ++n) {
    const AllClothAsset* asset = cloth && n < static_cast<int>(cloth->allClothAssets.size())
                                     ? &cloth->allClothAssets[static_cast<size_t>(n)]
                                     : nullptr;
    GameObject* page = MakeNode("PairPack" + std::to_string(n), sheet, {0, 0}, {1040, 1700});
    MakeLabel("CategoryName", page, asset ? asset->Name : "", {0, 690}, {900, 70}, 48, CategoryLook(n).deep,
              true);
    PairData data;
    data.PairPack = page;
    for (int m = 0; m < LevelManager::kLevelsPerCategory; ++m) {
      const ClothBundle* bundle = asset && m < static_cast<int>(asset->clothBundles.size())
                                      ? &asset->clothBundles[static_cast<size_t>(m)]
                                      : nullptr;
      data.PairList.emplace_back(BuildCard(page, m, bundle, CategoryLook(n).light));
    }
    page->SetActive(false);
    manager->pairDatas.push_back(data);
    if (loop.levelManager) loop.levelManager->Pairpack.emplace_back(page);
  }
  MakeButton("CloseButton", sheet, "X", {440, 780}, {110, 110}, MenuColors::Plum(), Color::White(), 52)
      ->BindOperation(manager, "ClosePanel");
  AddLoopClickSounds(panel);
  panel->SetActive(false);
}
