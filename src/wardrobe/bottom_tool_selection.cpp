/*
 * Moves scrollbars in two ways: Update advances the side panel's bar each frame while a shared
 * flag in PlayerManagment is set, and Glide is a coroutine that advances a bar in timed steps.
 * ToolSelection stores the new index, clears the flag and rewinds the new bar; OpenPanel then
 * swaps the panels and sets the flag, which hands the bar to Update.
 */
#include "wardrobe/bottom_tool_selection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "state/player_managment.h"

namespace {
// Lands exactly on the target once it is within maxDelta, so it cannot overshoot: from 0.9 toward
// 1.0, a maxDelta of 0.05 gives 0.95 and one of 0.15 gives 1.0.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void BottomToolSelection::Start() {
  if (InventoryPanelScroll.size() > 1) scrollbarSidePanel = InventoryPanelScroll[1];
}

void BottomToolSelection::Update() {
  if (!PlayerManagment::IsScrolllerp) return;
  Scrollbar* bar = scrollbarSidePanel.get();
  if (!bar) return;
  bar->SetValue(MoveTowards(bar->Value(), 1.0f, kGlideSpeed * Time::DeltaTime()));
  // The limit lies just under 1.0, so the glide still ends if the bar reads back slightly less
  // than was set.
  if (bar->Value() >= 0.99999f) PlayerManagment::IsScrolllerp = false;
}

void BottomToolSelection::ToolSelection(int32_t toolIndex) {
  if (toolIndex == itemIndex) return;
  // The index is used on both lists, so it must fit the shorter one; a refused index leaves the
  // open panel and itemIndex unchanged.
  if (toolIndex < 0 || static_cast<size_t>(toolIndex) >= InventoryPanelScroll.size() ||
      static_cast<size_t>(toolIndex) >= InventoryPanelSelection.size()) {
    Log::Write("BottomToolSelection: no inventory panel " + std::to_string(toolIndex) + " (the drawer has " +
               std::to_string(InventoryPanelSelection.size()) + ")");
    return;
  }
  itemIndex = toolIndex;
  // Stops a glide left over from the previous panel, which would otherwise move the rewound bar
  // before OpenPanel has shown its panel.
  PlayerManagment::IsScrolllerp = false;
  scrollbarSidePanel = InventoryPanelScroll[static_cast<size_t>(toolIndex)];
  scrollbarSidePanel->SetValue(0.0f);
  StartCoroutine(OpenPanel());
}

Routine BottomToolSelection::OpenPanel() {
  co_await Wait(0);
  for (auto& panel : InventoryPanelSelection)
    if (GameObject* p = panel.get(); p && p->IsActiveSelf()) p->SetActive(false);
  // itemIndex is read after the wait, so two selections made before it ends both show the later
  // panel.
  InventoryPanelSelection[static_cast<size_t>(itemIndex)]->SetActive(true);
  PlayerManagment::IsScrolllerp = true;
}

Routine BottomToolSelection::Glide(bool inventory, float bound) {
  co_await Wait(0.01);
  if (inventory) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= InventoryPanelScroll.size()) co_return;
    scrollbarSidePanel = InventoryPanelScroll[static_cast<size_t>(itemIndex)];
  }
  const bool up = bound >= 1.0f;
  for (;;) {
    // Looked up again at each step, so an inventory glide follows scrollbarSidePanel when
    // ToolSelection changes it, and ends when the bar is gone.
    Scrollbar* bar = inventory ? scrollbarSidePanel.get() : menuScrollBar.get();
    if (!bar) co_return;
    const float v = bar->Value();
    // NaN fails both comparisons and would stay NaN through every step, so it ends the loop here
    // too.
    if (std::isnan(v) || (up ? v >= bound : v <= bound)) {
      bar->SetValue(bound);
      co_return;
    }
    // Moves by kGlideSpeed times the frame time, capped at kArrowStep: a 0.02 s frame gives 0.06,
    // and from 0.1 s on the step stays 0.3.
    bar->SetValue(MoveTowards(v, up ? v + kArrowStep : v - kArrowStep, kGlideSpeed * Time::DeltaTime()));
    co_await Wait(0.03);
  }
}

void BottomToolSelection::ScrollInvUp() {
  StartCoroutine(Glide(true, 1.0f));
}
void BottomToolSelection::ScrollInvDown() {
  StartCoroutine(Glide(true, 0.0f));
}
void BottomToolSelection::ScrollBottomUp() {
  StartCoroutine(Glide(false, 1.0f));
}
void BottomToolSelection::ScrollBottomDown() {
  StartCoroutine(Glide(false, 0.0f));
}

REGISTER_TYPE(BottomToolSelection) {
  type.Reset(&BottomToolSelection::ResetToLaunchValues);
  type.Instance("Instance", &BottomToolSelection::Instance);
  type.Field("InventoryPanelSelection", &BottomToolSelection::InventoryPanelSelection);
  type.Field("InventoryPanelScroll", &BottomToolSelection::InventoryPanelScroll);
  type.Field("scrollbarSidePanel", &BottomToolSelection::scrollbarSidePanel);
  type.Field("menuScrollBar", &BottomToolSelection::menuScrollBar);
  type.Field("itemIndex", &BottomToolSelection::itemIndex);
  type.Op("ToolSelection", &BottomToolSelection::ToolSelection);
  type.Op("ScrollInvUp", &BottomToolSelection::ScrollInvUp);
  type.Op("ScrollInvDown", &BottomToolSelection::ScrollInvDown);
  type.Op("ScrollBottomUp", &BottomToolSelection::ScrollBottomUp);
  type.Op("ScrollBottomDown", &BottomToolSelection::ScrollBottomDown);
}
