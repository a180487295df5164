/*
 * Switches drawers and button pictures through arrays that share the tool index, takes off worn
 * items whose ownership key is not "0", and scores the worn look against the level's card.
 * SelectTool, Dressupbtn and Makeupbtn all go through OpenTool, which closes every drawer before
 * it shows one. The worn item of each category is read from PlayerData, where CheckPair also
 * leaves its score besides storing it under the level's key. Closing the popup with a delay runs
 * from CloseAnim to CloseBottom to CloseBottomTool.
 */
#include "levels/tool_selection.h"

#include <string>

#include "levels/target_card.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/female_modal_controller.h"

namespace {

// An unset holder counts as not shown, so SelectTool's checks stop here and look up no ownership
// key for it.
bool Shown(const Ref<GameObject>& obj) {
  return obj && obj->IsActiveSelf();
}

void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// A trial item: "word_Item" + index is anything but "0" (a missing key too).
bool Locked(WardrobeCategory category, int32_t index) {
  return Keys::ItemOwned(category, index).Get() != "0";
}

}  // namespace

void ToolSelection::SelectTool(int32_t index) {
  // The whole call is refused before any clothing changes: with 8 panels, 0 to 7 pass, while 8 and
  // -1 are logged and leave both the outfit and the open drawer alone.
  if (index < 0 || static_cast<size_t>(index) >= ToolPanel.size()) {
    Log::Write("ToolSelection: no tool " + std::to_string(index) + " (the bar has " +
               std::to_string(ToolPanel.size()) + ")");
    return;
  }
  // A dress stands in for both halves, so taking it off must bring back both base pieces; an owned
  // or hidden dress leaves them as they are.
  if (Shown(Dress) && Locked(WardrobeCategory::Dress, PlayerData::CurrentDress_Index)) {
    Show(Dress, false);
    Show(Bikini_Top, true);
    Show(Bikini_Bottom, true);
  }
  // The halves are judged apart: with an owned top and a locked bottom, only Bottom is hidden and
  // only Bikini_Bottom returns.
  const bool lockedTop = Shown(Top) && Locked(WardrobeCategory::Top, PlayerData::CurrentTop_Index);
  const bool lockedBottom =
      Shown(Bottom) && Locked(WardrobeCategory::Bottom, PlayerData::CurrentBottom_Index);
  // Both halves on trial come off together, like every other trial item.
  if (lockedTop) {
    Show(Top, false);
    Show(Bikini_Top, true);
  }
  if (lockedBottom) {
    Show(Bottom, false);
    Show(Bikini_Bottom, true);
  }
  // Shoes and goggles have no base piece to put back, so hiding the holder is enough.
  if (Shown(Shoes) && Locked(WardrobeCategory::Shoes, PlayerData::CurrentShoes_Index)) Show(Shoes, false);
  // Hair is not hidden like the rest but handed to Change_Hairs with index 0; without a controller
  // it stays as it is.
  if (Shown(Hair) && Locked(WardrobeCategory::Hair, PlayerData::CurrentHair_Index) && femaleModalController)
    femaleModalController->Change_Hairs(0);
  if (Shown(Goggles) && Locked(WardrobeCategory::Eye, PlayerData::CurrentEye_Index)) Show(Goggles, false);
  OpenTool(index, true);
}

// Each array is checked against its own size, so they may differ in length: opening tool 6 on a
// bar of 5 panels closes them all and shows none.
void ToolSelection::OpenTool(int32_t index, bool firstChild) {
  // The reset includes the chosen tool itself, so it has to run before the selection below or it
  // would undo it.
  for (size_t i = 0; i < ToolPanel.size(); ++i) {
    Show(ToolPanel[i], false);
    if (i < Tool.size() && Tool[i] && i < DeSelectImg.size()) Tool[i]->sprite = DeSelectImg[i];
  }
  const size_t k = static_cast<size_t>(index);
  if (k < bottomPopups.size()) {
    BottomPopup& popup = bottomPopups[k];
    // The loop walks over addresses because a braced list cannot hold references; this way the
    // popup's own members are used and not copies.
    for (Ref<GameObject>* option :
         {&popup.BuyWithCoin, &popup.BuyWithDiamond, &popup.BuyWithNoCoin, &popup.BuyWithNoDiamond})
      Show(*option, false);
  }
  if (k < Tool.size() && Tool[k] && k < SelectImg.size()) Tool[k]->sprite = SelectImg[k];
  if (k < ToolPanel.size() && ToolPanel[k]) {
    // The first child is switched on before its panel, so the panel appears with it already
    // active. When firstChild is false, the children keep the state they had.
    if (firstChild)
      if (GameObject* child = ToolPanel[k]->Child(0)) child->SetActive(true);
    ToolPanel[k]->SetActive(true);
  }
}

// Calls OpenTool directly, so locked trial items stay on when the player changes group; only
// SelectTool takes them off.
void ToolSelection::Dressupbtn() {
  OpenTool(kDressupFirstTool, false);
  Show(DressupPanel, true);
  Show(MakeupPanel, false);
  Show(MakeupToolPanel, false);
  Show(DressupToolPanel, true);
}

// Sets the same four panels as Dressupbtn with the opposite values, so one group's pair is hidden
// whenever the other's is shown. A panel added to one method needs its counterpart in the other.
void ToolSelection::Makeupbtn() {
  OpenTool(kMakeupFirstTool, false);
  Show(MakeupPanel, true);
  Show(DressupPanel, false);
  Show(MakeupToolPanel, true);
  Show(DressupToolPanel, false);
}

// The score is cleared first, so a call that finds no card or no bundle leaves 0 in PlayerData,
// while the values stored earlier for the level stay untouched.
void ToolSelection::CheckPair() {
  PlayerData::PairPersantage = 0;
  const int32_t n = PlayerData::CurrentCatIndex, m = PlayerData::CurentPairIndex;
  GameObject* card = CurrentCard();
  const ClothBundle* bundle = ClothManager::inst ? ClothManager::inst->CurrentBundle() : nullptr;
  if (!card || !bundle) {
    Log::Write("ToolSelection: no target look for level " + std::to_string(m) + " of category " +
               std::to_string(n));
    return;
  }
  PlayerData::PairPersantage = ScoreLook(card, *bundle, WornLookOf(*this));
  ShowCardScore(card, PlayerData::PairPersantage, true);
  // The judged mark is set only at exactly 100 and is not taken back here: a look that scores 100
  // and then 80 stores 80 as the percentage and keeps "true".
  if (PlayerData::PairPersantage == 100) Keys::LevelJudged(n, m).Set("true");
  Keys::LevelPercentage(n, m).Set(PlayerData::PairPersantage);
}

void ToolSelection::No_Internet() {
  if (NoInternet) NoInternet->SetActive(true);
}

// Covers every category, whereas OpenTool hides the options of one tool only. The panel around
// them stays up.
void ToolSelection::CloseBottomTool() {
  for (BottomPopup& popup : bottomPopups)
    for (Ref<GameObject>* option :
         {&popup.BuyWithCoin, &popup.BuyWithDiamond, &popup.BuyWithNoCoin, &popup.BuyWithNoDiamond})
      if (*option) (*option)->SetActive(false);
}

// The options go as well as the panel, so none is still active the next time the panel is shown.
void ToolSelection::CloseBottom() {
  CloseBottomTool();
  if (BottomPopPnl) BottomPopPnl->SetActive(false);
}

// Dropping the pending call first restarts the wait: calls at 0.0 and 0.6 seconds close the popup
// once, at 1.6.
void ToolSelection::CloseAnim() {
  CancelInvoke(&ToolSelection::CloseBottom);
  Invoke(&ToolSelection::CloseBottom, 1.0);
}

REGISTER_TYPE(ToolSelection) {
  type.Instance("inst", &ToolSelection::inst);
  type.Field("Dress", &ToolSelection::Dress);
  type.Field("Top", &ToolSelection::Top);
  type.Field("Bottom", &ToolSelection::Bottom);
  type.Field("Hair", &ToolSelection::Hair);
  type.Field("Shoes", &ToolSelection::Shoes);
  type.Field("Goggles", &ToolSelection::Goggles);
  type.Field("Bikini_Top", &ToolSelection::Bikini_Top);
  type.Field("Bikini_Bottom", &ToolSelection::Bikini_Bottom);
  type.Field("DressClothType", &ToolSelection::DressClothType);
  type.Field("TopClothType", &ToolSelection::TopClothType);
  type.Field("BottomClothType", &ToolSelection::BottomClothType);
  type.Field("HairClothType", &ToolSelection::HairClothType);
  type.Field("ShoesClothType", &ToolSelection::ShoesClothType);
  type.Field("GogglesClothType", &ToolSelection::GogglesClothType);
  type.Field("femaleModalController", &ToolSelection::femaleModalController);
  type.Field("ToolPanel", &ToolSelection::ToolPanel);
  type.Field("Tool", &ToolSelection::Tool);
  type.Field("SelectImg", &ToolSelection::SelectImg);
  type.Field("DeSelectImg", &ToolSelection::DeSelectImg);
  type.Field("MakeupPanel", &ToolSelection::MakeupPanel);
  type.Field("DressupPanel", &ToolSelection::DressupPanel);
  type.Field("MakeupToolPanel", &ToolSelection::MakeupToolPanel);
  type.Field("DressupToolPanel", &ToolSelection::DressupToolPanel);
  type.Field("NoInternet", &ToolSelection::NoInternet);
  type.Field("bottomPopups", &ToolSelection::bottomPopups);
  type.Field("BottomPopPnl", &ToolSelection::BottomPopPnl);
  type.Op("SelectTool", &ToolSelection::SelectTool);
  type.Op("Dressupbtn", &ToolSelection::Dressupbtn);
  type.Op("Makeupbtn", &ToolSelection::Makeupbtn);
  type.Op("CheckPair", &ToolSelection::CheckPair);
  type.Op("No_Internet", &ToolSelection::No_Internet);
  type.Op("CloseBottomTool", &ToolSelection::CloseBottomTool);
  type.Op("CloseBottom", &ToolSelection::CloseBottom);
  type.Op("CloseAnim", &ToolSelection::CloseAnim);
}

REGISTER_TYPE(BottomPopup) {
  type.Field("Name", &BottomPopup::Name);
  type.Field("BuyWithCoin", &BottomPopup::BuyWithCoin);
  type.Field("BuyWithDiamond", &BottomPopup::BuyWithDiamond);
  type.Field("BuyWithNoCoin", &BottomPopup::BuyWithNoCoin);
  type.Field("BuyWithNoDiamond", &BottomPopup::BuyWithNoDiamond);
}
