// What the world renderer knows about each mesh it has drawn: how many bones its vertices use, whether it
// is see-through, and the centre of its bounds (for sorting). The cache holds a reference to every mesh it
// has sent to the GPU, so a mesh the scene has dropped is still alive when its GPU copy is released. Art
// that can be made again keeps no CPU copy once it is on the GPU: what is known of it is worked out before
// its streams go, and they are made again only for a renderer that has no copy of them.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

class GlMeshRenderer;

struct WorldMeshInfo {
  uint32_t bonesUsed = 0;    // 1 + the highest bone index with weight; 0 for rigid meshes
  bool translucent = false;  // some vertex colour or texel is see-through
  glm::vec3 center{0};       // centre of the bounds, mesh space
};

class WorldMeshCache {
 public:
  // The mesh's facts, worked out when it is first seen and again when its streams change. A mesh whose
  // streams went and that `renderer` holds no copy of is made again first, to be uploaded from.
  const WorldMeshInfo& Use(const MeshPtr& mesh, const GlMeshRenderer& renderer);
  // Lets go of the streams of every mesh that can be made again and is on the GPU as it is now.
  void ReleaseStreams(GlMeshRenderer& renderer);
  // Releases the GPU copy of every mesh that nothing but this cache refers to any more, then drops it.
  // Returns how many were released.
  int Sweep(GlMeshRenderer& renderer);
  // Releases every GPU copy and forgets every mesh.
  void Clear(GlMeshRenderer& renderer);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    MeshPtr mesh;
    uint64_t version = 0;
    size_t vertexCount = 0;
    const void* positionData = nullptr;
    bool streamsReleased = false;  // let go here: the same art may come back in other buffers
    WorldMeshInfo info;
  };
  static WorldMeshInfo Inspect(const Mesh& mesh);
  std::unordered_map<const Mesh*, Entry> entries_;
};
