/*
 * Looks up colours by property name; an absent one reads as black.
 */
#include "platform/render/material.h"

Color Material::GetColor(std::string_view property) const {
  auto it = colors.find(property);
  return it == colors.end() ? Color::Black() : it->second;
}
