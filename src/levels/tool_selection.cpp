#include "levels/tool_selection.h"

#include "platform/engine/registry.h"

void ToolSelection::SelectTool(int32_t index) {}

void ToolSelection::Dressupbtn() {}

void ToolSelection::Makeupbtn() {}

void ToolSelection::CheckPair() {}

void ToolSelection::No_Internet() {
  if (NoInternet) NoInternet->SetActive(true);
}

void ToolSelection::CloseBottomTool() {
  for (BottomPopup& popup : bottomPopups)
    for (Ref<GameObject>* option :
         {&popup.BuyWithCoin, &popup.BuyWithDiamond, &popup.BuyWithNoCoin, &popup.BuyWithNoDiamond})
      if (*option) (*option)->SetActive(false);
}

void ToolSelection::CloseBottom() {
  CloseBottomTool();
  if (BottomPopPnl) BottomPopPnl->SetActive(false);
}

void ToolSelection::CloseAnim() {
  CancelInvoke(&ToolSelection::CloseBottom);
  Invoke(&ToolSelection::CloseBottom, 1.0);
}

REGISTER_TYPE(ToolSelection) {
  type.Instance("inst", &ToolSelection::inst);
  type.Op("SelectTool", &ToolSelection::SelectTool);
  type.Op("Dressupbtn", &ToolSelection::Dressupbtn);
  type.Op("Makeupbtn", &ToolSelection::Makeupbtn);
  type.Op("CheckPair", &ToolSelection::CheckPair);
  type.Op("No_Internet", &ToolSelection::No_Internet);
  type.Op("CloseBottomTool", &ToolSelection::CloseBottomTool);
  type.Op("CloseBottom", &ToolSelection::CloseBottom);
  type.Op("CloseAnim", &ToolSelection::CloseAnim);
}
