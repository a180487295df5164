/*
 * Builds the hidden popup and the component that drives it, joined by the panel and message fields
 * and by the OK button's bound operation. The component lives on its own holder, so hiding the
 * popup does not disable it.
 */
#include "scenes/save_notice_section.h"

#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/save_problem_notice.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_parts.h"

void BuildSaveNoticeSection(DressUpParts& parts) {
  GameObject* holder = GameObject::Create("SaveProblemNotice");
  auto* notice = holder->AddComponent<SaveProblemNotice>();

  // Children of this parent are drawn in order, so the popup covers only the screens added before
  // it.
  GameObject* popup = MakeScreen("SaveProblemPopup", parts.screens, MenuColors::Shade());
  GameObject* card = MakeBox("Card", popup, {0, 0}, {900, 900}, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", card, "Progress not saved", {0, 340}, {820, 110}, 68, MenuColors::Plum(), true);
  notice->Message = MakeLabel("Message", card, "", {0, 40}, {820, 460}, 38, MenuColors::Plum());
  MakeButton("OkButton", card, "OK", {0, -320}, {480, 130}, MenuColors::Rose())
      ->BindOperation(notice, "Close");
  popup->SetActive(false);
  notice->Panel = popup;
}
