// An item holder on the doll: its direct children are the items of one category in item-index order, and at
// most one of them is shown at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class ChangeItem : public Component {
 public:
  // The holder's items: element i is its i-th direct child when the holder was created.
  std::vector<Ref<GameObject>> ItemList;

  // Collects the direct children; items added later are not reachable by index.
  void Awake() override;
  // Hides every item, then shows item `Index` when it exists (any other index leaves all hidden).
  void Change(int32_t Index);
};
