// The doll controller: the one entry through which the game puts an item of a category on the doll. It
// keeps the wardrobe's rule across categories: a dress excludes a top and a bottom, and a missing top or
// bottom is covered by the doll's base layer (Bikini_Top, Bikini_Bottom).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "wardrobe/change_item.h"

class FemaleModalController : public Component {
 public:
  Ref<ChangeItem> Dress, Tops, Bottom, Shoes, Hairs, Goggles;
  Ref<GameObject> Bikini_Top, Bikini_Bottom;

  // Shows the dress holder with dress `index`, hides the top, bottom and both base-layer objects.
  void Change_Dress(int32_t index);
  // Hides the dress, shows top `index`, hides Bikini_Top; Bikini_Bottom covers a missing bottom.
  void Change_Tops(int32_t index);
  // Hides the dress, shows bottom `index`, hides Bikini_Bottom; Bikini_Top covers a missing top.
  void Change_Bottom(int32_t index);
  // Show the category's holder with item `index`; no other holder is touched.
  void Change_Shoes(int32_t index);
  void Change_Hairs(int32_t index);
  void Change_Goggles(int32_t index);

 private:
  static void Wear(const Ref<ChangeItem>& holder, int32_t index);
};
