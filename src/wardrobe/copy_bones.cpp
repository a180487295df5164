/*
 * Filters the body's bones by the names in the garment's list, then replaces that list. For a body
 * of Hips, Spine, Head and a garment naming Head, Hips, the result is Hips, Head.
 */
#include "wardrobe/copy_bones.h"

#include <vector>

#include "platform/engine/registry.h"
#include "platform/render/mesh_renderer.h"

void CopyBones::Copy() {
  GameObject* sourceObject = SourceObject.get();
  if (!sourceObject) return;
  auto* source = sourceObject->GetComponent<SkinnedMeshRenderer>();
  auto* target = GetGameObject()->GetComponent<SkinnedMeshRenderer>();
  if (!source || !target) return;
  std::vector<Ref<Transform>> bones;
  for (const Ref<Transform>& bodyBone : source->bones) {
    const Transform* b = bodyBone.get();
    if (!b) continue;
    for (const Ref<Transform>& own : target->bones)
      if (const Transform* o = own.get(); o && o->Name() == b->Name()) {
        bones.push_back(bodyBone);
        // A name repeated in the garment's list must not add the bone twice, which would shift the
        // later indexes.
        break;
      }
  }
  target->bones = std::move(bones);
}

REGISTER_TYPE(CopyBones) {
  type.Field("SourceObject", &CopyBones::SourceObject);
  type.Op("Copy", &CopyBones::Copy);
}
