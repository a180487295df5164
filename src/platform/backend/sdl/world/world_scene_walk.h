// One walk over the shown objects of the scene per frame, collecting what the world renderer draws: shown
// and enabled mesh renderers and skinned mesh renderers, shown particle effects that are playing, and the
// first shown camera in tree order (the one Camera::Main() answers). The root list is cached and taken
// again only when the loaded scene changes, a cached root is destroyed, or every so many frames (for roots
// made later); the lists keep their storage, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object.h"

class Camera;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;

struct WorldDrawList {
  std::vector<SkinnedMeshRenderer*> skinned;
  std::vector<MeshRenderer*> rigid;
  std::vector<ParticleSystem*> effects;
  Camera* camera = nullptr;

  void Clear();
};

class WorldSceneWalk {
 public:
  WorldSceneWalk();
  // Fills `out` from the scene as it is now; pointers stay valid until the scene changes.
  void Collect(WorldDrawList& out);
  // Takes the root list again on the next Collect (a scene was built by other means than a load).
  void Invalidate() { stale_ = true; }

 private:
  void RefreshRoots();
  bool RootsStale() const;
  void Walk(const GameObject* object, WorldDrawList& out) const;

  std::vector<Ref<GameObject>> roots_;
  uint64_t rootsVersion_ = 0;
  bool stale_ = true;
};
