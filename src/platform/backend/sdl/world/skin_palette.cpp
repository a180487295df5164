/*
 * Turns a bone list and bind poses into the matrices that skin a mesh. BuildSkinPalette asks the
 * WorldMatrixCache for each bone's world matrix, and the cache climbs the parents, keeping what it
 * computes. Cached matrices do not follow later transform changes until Clear.
 */
#include "platform/backend/sdl/world/skin_palette.h"

#include "platform/engine/transform.h"

glm::mat4 WorldMatrixCache::Of(const Transform* t) {
  // Recent entries are the likeliest hits (siblings and parents of the bone just computed).
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->first == t) return it->second;
  const Transform* parent = t->Parent();
  // Each ancestor is stored before its child, so a sibling asked for next finds their parent
  // already there. The result is held by value because the emplace may move the entries.
  glm::mat4 world = parent ? Of(parent) * t->LocalMatrix() : t->LocalMatrix();
  entries_.emplace_back(t, world);
  return world;
}

SkinStatus BuildSkinPalette(const std::vector<Ref<Transform>>& bones, const std::vector<glm::mat4>& bindPoses,
                            uint32_t bonesUsed, WorldMatrixCache& world, SkinPalette& palette) {
  // All three sizes are checked before the loop, so its indexing stays in range; a missing bone is
  // found only on the way, with earlier palette slots already written.
  if (bonesUsed > palette.size()) return SkinStatus::TooManyBones;
  if (bonesUsed > bones.size()) return SkinStatus::ListTooShort;
  if (bonesUsed > bindPoses.size()) return SkinStatus::MissingBindPoses;
  for (uint32_t i = 0; i < bonesUsed; ++i) {
    const Transform* bone = bones[i].get();
    if (!bone) return SkinStatus::MissingBone;
    palette[i] = world.Of(bone) * bindPoses[i];
  }
  return SkinStatus::Ok;
}

const char* SkinStatusText(SkinStatus status) {
  switch (status) {
    case SkinStatus::Ok:
      return "ok";
    case SkinStatus::ListTooShort:
      return "its bone list is shorter than the bones its mesh refers to";
    case SkinStatus::MissingBone:
      return "a bone of its bone list is absent";
    case SkinStatus::TooManyBones:
      return "its mesh refers to more bones than the renderer's palette holds";
    case SkinStatus::MissingBindPoses:
      return "its mesh has fewer bind poses than the bones it refers to";
  }
  return "unknown";
}
