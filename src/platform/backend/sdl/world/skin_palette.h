// Bone palettes for skinned meshes: palette[i] = world matrix of bone i of the renderer's bone list times
// the mesh's bind pose i, for the bones the mesh's vertices refer to. World matrices are computed once per
// frame per transform (garments share the body's bones) in storage that is reused from frame to frame.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/engine/object.h"

class Transform;

// World matrices of the transforms asked for in one frame (and of their parents, on the way).
class WorldMatrixCache {
 public:
  WorldMatrixCache() { entries_.reserve(128); }
  // Forgets every matrix; call once per frame, before the first Of.
  void Clear() { entries_.clear(); }
  // The transform's local-to-world matrix as of this frame.
  glm::mat4 Of(const Transform* t);

 private:
  std::vector<std::pair<const Transform*, glm::mat4>> entries_;
};

// Why a skinned mesh cannot be drawn with its bone list.
enum class SkinStatus {
  Ok,
  ListTooShort,      // the mesh's vertices refer to more bones than the list holds
  MissingBone,       // a bone the vertices refer to is absent (never set, or destroyed)
  TooManyBones,      // more bones than the GPU palette holds
  MissingBindPoses,  // the mesh has fewer bind poses than the bones its vertices refer to
};

using SkinPalette = std::array<glm::mat4, GlMeshRenderer::kMaxBones>;

// Fills palette[0 .. bonesUsed) for a mesh whose vertices refer to bones 0 .. bonesUsed - 1 of `bones`;
// nothing out of range is read. Anything but Ok leaves the palette unusable.
SkinStatus BuildSkinPalette(const std::vector<Ref<Transform>>& bones, const std::vector<glm::mat4>& bindPoses,
                            uint32_t bonesUsed, WorldMatrixCache& world, SkinPalette& palette);

// A short reason for a log line.
const char* SkinStatusText(SkinStatus status);
