// Stacks the shown rows of a column from the top, one pitch apart, so that rows hidden for this look (the
// ready panel shows a dress or a top and a bottom, never both) leave neither a gap nor an overlap.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;

class RowStack : public Component {
 public:
  std::vector<Ref<GameObject>> rows;  // in stacking order
  float top = 0;                      // the first shown row's centre (parent units)
  float pitch = 150;                  // from one shown row's centre to the next

  // On showing (after the panel has chosen its rows) and after every frame's changes.
  void OnEnable() override { Stack(); }
  void LateUpdate() override { Stack(); }
  void Stack();
};
