// Gives the object its own copy of its renderer's material and keeps the copy's main and emission colours
// in step with two fields (which animations drive). A colour is applied only when it changes.
#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"

class TGUtilsMaterialInstance : public Component {
 public:
  Color MainColor = Color::White();
  Color EmissionColor = Color::Black();
  // The object's own material copy.
  MaterialPtr mat;
  // The colours last applied.
  Color oldMain, oldEmission;

  // Takes the material copy; the colours as they are now count as applied.
  void Start() override;
  // Applies a changed MainColor ("_Color"), then a changed EmissionColor ("_EmissionColor").
  void Update() override;
};
