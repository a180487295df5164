// Draws a rigid mesh with the object's transform, and a skinned mesh deformed by an ordered list of bones.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  // The object's own copy of its material, made on first use (changes do not reach other objects).
  MaterialPtr InstanceMaterial();

 private:
  bool ownsMaterial_ = false;
};

class SkinnedMeshRenderer : public Component {
 public:
  MeshPtr sharedMesh;
  MaterialPtr sharedMaterial;
  // Vertex weights refer to bones by their position in this list.
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
  // The object's own copy of its material, made on first use.
  MaterialPtr InstanceMaterial();

 private:
  bool ownsMaterial_ = false;
};
