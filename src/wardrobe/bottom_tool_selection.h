// The item drawer: opens one inventory panel at a time with a short glide of its scrollbar, and runs the
// stepped glides behind the arrow controls of the open panel and of the row of category buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/scrollbar.h"

class BottomToolSelection : public Component {
 public:
  static inline Ref<BottomToolSelection> Instance;

  // One panel and its scrollbar per drawer index.
  std::vector<Ref<GameObject>> InventoryPanelSelection;
  std::vector<Ref<Scrollbar>> InventoryPanelScroll;
  // Driven by the opening glide and the inventory arrows; normally the open panel's.
  Ref<Scrollbar> scrollbarSidePanel;
  // The scrollbar of the row of category buttons.
  Ref<Scrollbar> menuScrollBar;
  // Drawer index of the open panel.
  int32_t itemIndex = 1;

  // Value gained per second by the opening glide and, at most, by each step of the arrow glides.
  static constexpr float kGlideSpeed = 3.0f;
  // The most an arrow glide step moves.
  static constexpr float kArrowStep = 0.3f;

  void Awake() override { Instance = this; }
  // scrollbarSidePanel becomes the scrollbar of drawer 1.
  void Start() override;
  // The opening glide: while PlayerManagment.IsScrolllerp, toward 1.0 at kGlideSpeed per second.
  void Update() override;

  // Opens panel `toolIndex` (nothing when it is already open); an index outside the lists is logged.
  void ToolSelection(int32_t toolIndex);
  // Glide the open panel's scrollbar to 1.0 / 0.0.
  void ScrollInvUp();
  void ScrollInvDown();
  // Glide menuScrollBar to 1.0 / 0.0.
  void ScrollBottomUp();
  void ScrollBottomDown();

  // Instance absent: a fresh launch.
  static void ResetToLaunchValues() { Instance = nullptr; }

 private:
  Routine OpenPanel();
  // Steps toward `bound` (1 or 0) until it is reached; `inventory` re-targets the open panel's scrollbar.
  Routine Glide(bool inventory, float bound);
};
