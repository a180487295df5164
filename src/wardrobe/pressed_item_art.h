// Starts making an item's art as the finger goes down on its drawer button, about a tenth of a second
// before the tap (the finger coming up) puts it on, so that by then it is made or nearly: the item is then
// drawn in the tap's frame or the next. Once made, the art is drawn once out of sight, so the
// renderer uploads it in a frame of the press instead of the tap's. Only the pressed item is held, and
// only while it is pressed (a press that turns into a scroll of the strip lets go of it), so the drawer's
// art is never all made.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "state/wardrobe_category.h"

class Button;
class GameObject;
class DollArtCache;

class PressedItemArt : public Component {
 public:
  struct Target {
    Ref<Button> button;
    WardrobeCategory category = WardrobeCategory::Dress;
    int index = 0;
  };
  // The drawer's item buttons and the items they put on.
  std::vector<Target> targets;

  void Update() override;
  void OnDisable() override;

 private:
  void Release();
  void Warm();

  bool warmed_ = false;               // the held item's art was drawn once
  Ref<GameObject> warm_;              // what draws it, for one frame
  const Button* pressed_ = nullptr;   // the button seen pressed last (compared only, never followed)
  int held_ = -1;                     // the target whose item is held, −1 for none
  DollArtCache* heldFrom_ = nullptr;  // and the cache that counts the hold
};
