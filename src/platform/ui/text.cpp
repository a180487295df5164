/*
 * Registers the label's content, colour, size, weight and raycast flag under their field names.
 */
#include "platform/ui/text.h"

#include "platform/engine/registry.h"

REGISTER_TYPE(Text) {
  type.Field("text", &Text::text);
  type.Field("color", &Text::color);
  type.Field("fontSize", &Text::fontSize);
  type.Field("bold", &Text::bold);
  type.Field("raycastTarget", &Text::raycastTarget);
}
