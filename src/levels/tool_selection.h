// The tool bar of the dressing screen: switches the open category drawer and the two groups of categories
// (dress-up from tool 0, make-up from tool 6), takes off locked items that were only being tried on, keeps
// the live score of the level's target look (shown on the level's card and stored), closes the item shop's
// purchase popup and shows the no-internet notice. Lives with the levels because the live score reads the
// level's target-look card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

class ClothType;
class FemaleModalController;

// The four purchase options of one category's purchase popup; the item shop shows the one that fits.
struct BottomPopup {
  std::string Name;
  Ref<GameObject> BuyWithCoin, BuyWithDiamond, BuyWithNoCoin, BuyWithNoDiamond;
};

class ToolSelection : public Component {
 public:
  static inline Ref<ToolSelection> inst;

  // The doll's six holders and its base layer.
  Ref<GameObject> Dress, Top, Bottom, Hair, Shoes, Goggles;
  Ref<GameObject> Bikini_Top, Bikini_Bottom;
  // Per holder category, the item records in item-index order.
  std::vector<Ref<ClothType>> DressClothType, TopClothType, BottomClothType, HairClothType, ShoesClothType,
      GogglesClothType;
  Ref<FemaleModalController> femaleModalController;
  // One drawer panel, button picture and selected / unselected look per tool index.
  std::vector<Ref<GameObject>> ToolPanel;
  std::vector<Ref<Image>> Tool;
  std::vector<SpritePtr> SelectImg, DeSelectImg;
  Ref<GameObject> MakeupPanel, DressupPanel;
  Ref<GameObject> MakeupToolPanel, DressupToolPanel;
  Ref<GameObject> NoInternet;
  std::vector<BottomPopup> bottomPopups;
  Ref<GameObject> BottomPopPnl;

  void Awake() override { inst = this; }

  // Takes off locked trial items, then opens the drawer of tool `index`.
  void SelectTool(int32_t index);
  void Dressupbtn();
  void Makeupbtn();
  // Recomputes, shows on the level's card and stores the live score of the target look.
  void CheckPair();
  void No_Internet();
  // Hide every category's purchase options / and the popup panel / the same one second later.
  void CloseBottomTool();
  void CloseBottom();
  void CloseAnim();

  // The first tool of each group.
  static constexpr int32_t kDressupFirstTool = 0;
  static constexpr int32_t kMakeupFirstTool = 6;

 private:
  // Every drawer closed and every button unselected, the purchase options of `index` hidden, then tool
  // `index` selected and its drawer shown (with its first child when `firstChild`).
  void OpenTool(int32_t index, bool firstChild);
};
