/*
 * Compares two colour fields with the values last applied and passes on only the differences to
 * the material fetched in Start. A skinned renderer is preferred over a rigid one; with neither,
 * mat stays empty and Update does nothing.
 */
#include "frontend/motion/tg_utils_material_instance.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"

void TGUtilsMaterialInstance::Start() {
  if (auto* skinned = GetGameObject()->GetComponent<SkinnedMeshRenderer>())
    mat = skinned->InstanceMaterial();
  else if (auto* rigid = GetGameObject()->GetComponent<MeshRenderer>())
    mat = rigid->InstanceMaterial();
  else
    Log::Write("TGUtilsMaterialInstance on '" + Name() + "' has no renderer whose material it could follow");
  // Counting the present colours as applied leaves the material's own colours untouched until a
  // field changes.
  oldMain = MainColor;
  oldEmission = EmissionColor;
}

void TGUtilsMaterialInstance::Update() {
  if (!mat) return;
  if (MainColor != oldMain) {
    oldMain = MainColor;
    mat->SetMainColor(MainColor);
  }
  if (EmissionColor != oldEmission) {
    oldEmission = EmissionColor;
    mat->SetColor("_EmissionColor", EmissionColor);
  }
}

REGISTER_TYPE(TGUtilsMaterialInstance) {
  type.Field("MainColor", &TGUtilsMaterialInstance::MainColor);
  type.Field("EmissionColor", &TGUtilsMaterialInstance::EmissionColor);
  type.Field("oldMain", &TGUtilsMaterialInstance::oldMain);
  type.Field("oldEmission", &TGUtilsMaterialInstance::oldEmission);
}
