// A material: named colour properties ("_Color" the main colour, "_EmissionColor" the glow) that the
// renderer applies to a mesh. Copies are independent (a per-object instance).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/color.h"

struct Material {
  std::string name;
  std::map<std::string, Color, std::less<>> colors{{"_Color", Color::White()},
                                                   {"_EmissionColor", Color::Black()}};

  Color GetColor(std::string_view property) const;
  void SetColor(const std::string& property, Color c) { colors[property] = c; }
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }
};

using MaterialPtr = std::shared_ptr<Material>;
