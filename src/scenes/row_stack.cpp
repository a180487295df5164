/*
 * Places the shown rows downwards: with top 0 and pitch 150, three rows whose second is hidden
 * land at 0 and -150.
 */
#include "scenes/row_stack.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/ui/rect_transform.h"

void RowStack::Stack() {
  float y = top;
  for (const Ref<GameObject>& row : rows) {
    if (!row || !row->IsActiveSelf()) continue;
    if (auto* rect = row->GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
    y -= pitch;
  }
}

REGISTER_TYPE(RowStack) {
  type.Field("top", &RowStack::top);
  type.Field("pitch", &RowStack::pitch);
}
