#include "platform/backend/sdl/world/world_mesh_cache.h"

#include <algorithm>

#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/heap_trim.h"

WorldMeshInfo WorldMeshCache::Inspect(const Mesh& mesh) {
  WorldMeshInfo info;
  const size_t skinned = std::min(mesh.boneIndices.size(), mesh.boneWeights.size());
  for (size_t v = 0; v < skinned; ++v)
    for (int k = 0; k < 4; ++k)
      if (mesh.boneWeights[v][k] > 0) info.bonesUsed = std::max(info.bonesUsed, mesh.boneIndices[v][k] + 1);
  // Indices without weights still name bones; the palette must cover them too.
  for (size_t v = skinned; v < mesh.boneIndices.size(); ++v)
    info.bonesUsed = std::max(info.bonesUsed, mesh.boneIndices[v][0] + 1);
  info.translucent = !mesh.IsOpaque();
  if (!mesh.positions.empty()) {
    glm::vec3 lo = mesh.positions.front(), hi = lo;
    for (const glm::vec3& p : mesh.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    info.center = (lo + hi) * 0.5f;
  }
  return info;
}

const WorldMeshInfo& WorldMeshCache::Use(const MeshPtr& mesh, const GlMeshRenderer& renderer) {
  auto it = entries_.find(mesh.get());
  if (it == entries_.end()) it = entries_.emplace(mesh.get(), Entry{}).first;
  Entry& e = it->second;
  // Its streams went after another renderer's upload (or this one's before it was made anew): the art is
  // made again to be uploaded from, and goes again after this frame.
  if (mesh->IsReleased() && !renderer.HasCurrentCopy(*mesh)) mesh->MakeStreamsAgain();
  const bool same = e.mesh && e.version == mesh->version && e.vertexCount == mesh->VertexCount() &&
                    (mesh->IsReleased() || e.streamsReleased || e.positionData == mesh->positions.data());
  if (!same) {
    e.mesh = mesh;
    e.version = mesh->version;
    e.vertexCount = mesh->VertexCount();
    e.info = Inspect(*mesh);
  }
  if (!mesh->IsReleased()) {
    e.positionData = mesh->positions.data();
    e.streamsReleased = false;
  }
  return e.info;
}

void WorldMeshCache::ReleaseStreams(GlMeshRenderer& renderer) {
  bool released = false;
  for (auto& [key, e] : entries_)
    if (e.mesh && e.mesh->makeAgain && !e.mesh->IsReleased() && renderer.ReleaseStreams(*e.mesh))
      e.streamsReleased = released = true;
  // Only on a put-on's frame: the art was made on worker threads, whose heaps keep what is freed.
  if (released) GiveFreedHeapBack();
}

int WorldMeshCache::Sweep(GlMeshRenderer& renderer) {
  int released = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.use_count() <= 1) {
      renderer.Release(*it->second.mesh);
      it = entries_.erase(it);
      ++released;
    } else {
      ++it;
    }
  }
  return released;
}

void WorldMeshCache::Clear(GlMeshRenderer& renderer) {
  for (auto& [key, e] : entries_)
    if (e.mesh) renderer.Release(*e.mesh);
  entries_.clear();
}
