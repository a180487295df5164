/*
 * Replaces a renderer's shared material with a private copy on first request, or a default one if
 * null, and returns that copy afterwards.
 */
#include "platform/render/mesh_renderer.h"

namespace {
MaterialPtr OwnCopy(MaterialPtr& material, bool& owned) {
  if (!owned) {
    material = std::make_shared<Material>(material ? *material : Material{});
    owned = true;
  }
  return material;
}
}  // namespace

MaterialPtr MeshRenderer::InstanceMaterial() {
  return OwnCopy(sharedMaterial, ownsMaterial_);
}
MaterialPtr SkinnedMeshRenderer::InstanceMaterial() {
  return OwnCopy(sharedMaterial, ownsMaterial_);
}
