// The play panel's game-loop controls, added to the drawer section's panel: the tool bar (the category row
// split into the dress-up and make-up groups, each tool button with its selected and unselected picture,
// the two group tabs, the drawer areas of both groups), the live score after every item choice, and the
// controls of the level: the target-look cards, the doll's poses, the ready panel and the exit popup.
#include <algorithm>
#include <string>
#include <vector>

#include "art/doll_clips.h"
#include "levels/doll_placement.h"
#include "levels/pair_manager.h"
#include "levels/play_panel.h"
#include "levels/tool_selection.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/doll_section.h"
#include "scenes/drawer_section.h"
#include "scenes/game_loop_widgets.h"
#include "scenes/level_art.h"
#include "wardrobe/bottom_tool_selection.h"
#include "wardrobe/female_modal_controller.h"

namespace {

constexpr float kToolSize = 140, kToolGap = 14, kEdge = 20;

// A group's row of tool buttons inside the category row's content: child 0 is the row's backdrop, then its
// tools in tool-index order, each with its picture as child 0.
// The drawer's tabs are at least a tool picture wide (wider when their names need it).
float TabWidth(GameObject* tool) {
  auto* rect = tool ? tool->GetComponent<RectTransform>() : nullptr;
  return rect ? std::max(rect->sizeDelta.x, kToolSize) : kToolSize;
}

GameObject* BuildGroupRow(const std::string& name, GameObject* content, GameObject* const* tools, int first,
                          int count, ToolSelection* bar, PlayPanel* play) {
  GameObject* row = GameObject::Create(name, content);
  row->AddComponent<RectTransform>()->Stretch();
  MakeNode("Backdrop", row, {0, 0}, {10, 10});
  for (int k = 0; k < count; ++k) {
    const int index = first + k;
    GameObject* tool = tools[index];
    if (!tool) continue;
    tool->SetParent(row);
    if (auto* rect = tool->GetComponent<RectTransform>()) {
      const float width = TabWidth(tool);
      rect->anchoredPosition = {kEdge + k * (width + kToolGap) + width / 2, 0};
    }
    if (auto* face = tool->GetComponent<Image>()) face->color = Color::Clear();
    // The selection picture is the tab's first and only child (the level reset marks child 0); what the
    // tab showed (its item picture and name) moves onto it so that it stays readable over it.
    std::vector<GameObject*> shown;
    for (int c = 0; c < tool->ChildCount(); ++c) shown.push_back(tool->Child(c));
    Image* picture = MakePicture("Selection", tool, {0, 0}, {kToolSize, kToolSize},
                                 LevelGlyphSprite(LevelGlyph::ToolOff, 140));
    picture->GetGameObject()->GetComponent<RectTransform>()->Stretch();
    for (GameObject* child : shown) child->SetParent(picture->GetGameObject());
    if (GameObject* name = picture->GetGameObject()->FindChild("Name"))
      if (auto* label = name->GetComponent<Text>()) label->color = MenuColors::Plum();
    bar->Tool[static_cast<size_t>(index)] = picture;
    play->Tool[static_cast<size_t>(index)] = picture;
    // Select the tool (taking off trial items) before the drawer glides its panel open.
    if (auto* button = tool->GetComponent<Button>()) {
      auto calls = std::move(button->onClick);
      button->onClick.clear();
      button->BindOperation(bar, "SelectTool", {Arg::Int(index)});
      for (auto& c : calls) button->onClick.push_back(std::move(c));
    }
  }
  return row;
}

GameObject* BuildExitPop(GameObject* playPanel, PlayPanel* play, GameLoopParts& loop) {
  GameObject* pop = MakeScreen("ExitPop", playPanel, MenuColors::Shade());
  GameObject* card = MakeBox("Card", pop, {0, 80}, {860, 620}, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", card, "Leave this look?", {0, 190}, {780, 100}, 68, MenuColors::Plum(), true);
  MakeLabel("Message", card, "Your finished levels stay done.", {0, 80}, {780, 80}, 42, MenuColors::Plum());
  Button* stay = MakeButton("StayButton", card, "Keep styling", {0, -60}, {560, 130}, MenuColors::Rose());
  stay->BindOperation(play, "ClosePop");
  Button* leave = MakeButton("LevelMapButton", card, "Level map", {0, -210}, {560, 130}, MenuColors::Lilac());
  leave->BindOperation(play, "CloseSubmit");
  OnTap(leave, ShowLater(playPanel, false), "PlayPanel.Hide");
  OnTap(leave, ShowLater(loop.levelPanel, true), "LevelPanel.Show");
  pop->SetActive(false);
  return pop;
}

}  // namespace

void BuildPlayControls(DressUpParts& parts, GameLoopParts& loop) {
  GameObject* playPanel = loop.playPanel;
  GameObject* drawer = playPanel->FindChild("Drawer");
  auto* drawerTools = drawer ? drawer->GetComponent<BottomToolSelection>() : nullptr;
  GameObject* content = drawer ? drawer->FindChild("CategoryRow/Content") : nullptr;
  GameObject* inventory = drawer ? drawer->FindChild("Inventory") : nullptr;
  auto* controller = parts.doll ? parts.doll->GetComponent<FemaleModalController>() : nullptr;
  if (!drawerTools || !content || !inventory || !controller) {
    Log::Write("Dress-up scene: the play panel has no drawer or doll; its tool bar is left out");
    return;
  }

  auto* bar = playPanel->AddComponent<ToolSelection>();
  auto* play = playPanel->AddComponent<PlayPanel>();
  loop.tools = bar;
  loop.play = play;
  constexpr int kTools = kWardrobeCategoryCount;
  bar->Tool.resize(kTools);
  play->Tool.resize(kTools);
  GameObject* tools[kTools] = {};
  for (int d = 0; d < kTools; ++d) {
    const std::string word(CategoryWord(kDrawerCategories[d]));
    tools[d] = content->FindChild("Tool_" + word);
    bar->SelectImg.push_back(LevelGlyphSprite(LevelGlyph::ToolOn, 140));
    bar->DeSelectImg.push_back(LevelGlyphSprite(LevelGlyph::ToolOff, 140));
    BottomPopup popup;
    popup.Name = word;
    bar->bottomPopups.push_back(popup);
  }
  play->DeSelectImg = bar->DeSelectImg;
  play->Select = bar->SelectImg[0];

  GameObject* dressRow =
      BuildGroupRow("DressupTools", content, tools, ToolSelection::kDressupFirstTool, 6, bar, play);
  GameObject* makeRow = BuildGroupRow("MakeupTools", content, tools, ToolSelection::kMakeupFirstTool,
                                      kTools - ToolSelection::kMakeupFirstTool, bar, play);
  if (auto* rect = content->GetComponent<RectTransform>())
    rect->sizeDelta.x = 6 * (TabWidth(tools[0]) + kToolGap) + 2 * kEdge;
  makeRow->SetActive(false);

  // The drawer areas: the dress-up group's panels, then the make-up group's.
  GameObject* dressArea = GameObject::Create("DressupBottom", inventory);
  dressArea->AddComponent<RectTransform>()->Stretch();
  GameObject* makeArea = GameObject::Create("MakeupBottom", inventory);
  makeArea->AddComponent<RectTransform>()->Stretch();
  for (int d = 0; d < kTools && d < static_cast<int>(drawerTools->InventoryPanelSelection.size()); ++d) {
    GameObject* panel = drawerTools->InventoryPanelSelection[static_cast<size_t>(d)].get();
    if (!panel) continue;
    panel->SetParent(d < ToolSelection::kMakeupFirstTool ? dressArea : makeArea);
    bar->ToolPanel.emplace_back(panel);
    play->BottomTool.emplace_back(panel);
  }
  makeArea->SetActive(false);

  auto holder = [&](WardrobeCategory c) { return FindCategoryHolder(parts, c); };
  bar->Dress = holder(WardrobeCategory::Dress);
  bar->Top = holder(WardrobeCategory::Top);
  bar->Bottom = holder(WardrobeCategory::Bottom);
  bar->Hair = holder(WardrobeCategory::Hair);
  bar->Shoes = holder(WardrobeCategory::Shoes);
  bar->Goggles = holder(WardrobeCategory::Eye);
  bar->Bikini_Top = controller->Bikini_Top;
  bar->Bikini_Bottom = controller->Bikini_Bottom;
  bar->DressClothType = ClothTypeList(holder(WardrobeCategory::Dress));
  bar->TopClothType = ClothTypeList(holder(WardrobeCategory::Top));
  bar->BottomClothType = ClothTypeList(holder(WardrobeCategory::Bottom));
  bar->HairClothType = ClothTypeList(holder(WardrobeCategory::Hair));
  bar->ShoesClothType = ClothTypeList(holder(WardrobeCategory::Shoes));
  bar->GogglesClothType = ClothTypeList(holder(WardrobeCategory::Eye));
  bar->femaleModalController = controller;
  bar->DressupPanel = dressArea;
  bar->MakeupPanel = makeArea;
  bar->DressupToolPanel = dressRow;
  bar->MakeupToolPanel = makeRow;

  // The group tabs along the top edge of the drawer.
  Button* dressTab = MakeButton("DressupButton", playPanel, "Dress up", {-380, -355}, {260, 90},
                                MenuColors::Rose(), Color::White(), 42);
  dressTab->BindOperation(bar, "Dressupbtn");
  Button* makeTab = MakeButton("MakeupButton", playPanel, "Make up", {-110, -355}, {260, 90},
                               MenuColors::Lilac(), Color::White(), 42);
  makeTab->BindOperation(bar, "Makeupbtn");

  // The item shop builds the purchase popup and the no-internet notice and hands them to the tool bar.

  // The level reset's fields: what the doll wears at the start of a level is her base layer and her
  // default hair (hair item 0); the dress-up group is open.
  play->BikiniTop = controller->Bikini_Top;
  play->BikiniBottom = controller->Bikini_Bottom;
  play->DressupTool = dressRow;
  play->MakeupTool = makeRow;
  play->DressupBottom = dressArea;
  play->MakeupBottom = makeArea;
  for (WardrobeCategory c :
       {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom, WardrobeCategory::Shoes,
        WardrobeCategory::Eye, WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace})
    if (GameObject* h = holder(c)) play->DollItem.emplace_back(h);
  if (GameObject* hairs = holder(WardrobeCategory::Hair)) {
    for (int i = 0; i < hairs->ChildCount(); ++i) play->DollItem.emplace_back(hairs->Child(i));
    play->Defult_Hair = hairs->Child(0);
  }
  play->Dollanimator = parts.doll->GetComponent<Animator>();
  const std::vector<std::string> poses = DollPoseNames();
  for (size_t k = 0; k < poses.size(); ++k) {
    play->animationClips.push_back(poses[k]);
    play->DollPosition.push_back(kPlayDollPosition);
    // Each pose turns her a little differently towards the camera.
    const float headings[] = {5, -18, 24, -8, 14};
    play->DollRotation.push_back({0, headings[k % 5], 0});
  }

  // The level's controls down the left-hand side under the coin counter, the exit first (the photograph's
  // camera and share controls take the right-hand side; the doll stands between).
  Button* looks = MakeButton("LooksButton", playPanel, "Looks", {-430, 600}, {200, 110}, MenuColors::Lilac(),
                             Color::White(), 44);
  OnTap(looks, ShowLater(loop.pairPanel, true), "PairPanel.Show");
  if (loop.pairs) looks->BindOperation(loop.pairs, "OnCheckPair");
  Button* pose = MakeButton("PoseButton", playPanel, "Pose", {-430, 460}, {200, 110}, MenuColors::Lilac(),
                            Color::White(), 44);
  pose->BindOperation(play, "ChangeDollPose");
  Button* ready = MakeButton("ReadyButton", playPanel, "Done!", {390, -355}, {280, 100}, MenuColors::Rose(),
                             Color::White(), 48);
  ready->BindOperation(bar, "CheckPair");
  loop.exitPop = BuildExitPop(playPanel, play, loop);
  play->ExitPop = loop.exitPop;
  if (GameObject* home = playPanel->FindChild("HomeButton")) home->SetActive(false);
  Button* exit = MakeButton("ExitButton", playPanel, "Exit", {-430, 740}, {200, 110}, MenuColors::Rose());
  exit->BindOperation(play, "OpenExitPop");
  for (GameObject* control :
       {dressTab->GetGameObject(), makeTab->GetGameObject(), looks->GetGameObject(), pose->GetGameObject(),
        ready->GetGameObject(), exit->GetGameObject(), loop.exitPop})
    AddLoopClickSounds(control);
}
