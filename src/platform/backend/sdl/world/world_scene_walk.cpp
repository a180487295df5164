/*
 * Gathers the components to draw from the object tree into flat lists. Collect empties the lists,
 * takes the engine's root objects again if they are stale, and walks each root that is still
 * there, depth first. The root list is kept between calls and tied to the engine's roots version,
 * so either Invalidate or a new version brings a refresh on the next Collect.
 */
#include "platform/backend/sdl/world/world_scene_walk.h"

#include <typeindex>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

void WorldDrawList::Clear() {
  skinned.clear();
  rigid.clear();
  effects.clear();
  camera = nullptr;
}

WorldSceneWalk::WorldSceneWalk() {
  roots_.reserve(16);
}

bool WorldSceneWalk::RootsStale() const {
  return stale_ || rootsVersion_ != Engine::Get().RootsVersion();
}

void WorldSceneWalk::RefreshRoots() {
  roots_.clear();
  for (GameObject* root : Engine::Get().Roots()) roots_.emplace_back(root);
  rootsVersion_ = Engine::Get().RootsVersion();
  stale_ = false;
}

void WorldSceneWalk::Collect(WorldDrawList& out) {
  out.Clear();
  if (RootsStale()) RefreshRoots();
  for (const Ref<GameObject>& root : roots_)
    if (const GameObject* r = root.get()) Walk(r, out);
}

void WorldSceneWalk::Walk(const GameObject* object, WorldDrawList& out) const {
  static const std::type_index kSkinned = typeid(SkinnedMeshRenderer), kRigid = typeid(MeshRenderer),
                               kEffect = typeid(ParticleSystem), kCamera = typeid(Camera);
  // Returning here leaves out the children too, so one inactive parent hides its whole subtree.
  if (object->IsDestroyed() || !object->IsActiveSelf()) return;
  for (const auto& component : object->Components()) {
    Component* c = component.get();
    if (!c->IsEnabled() || !c->IsAlive()) continue;
    // Compared with exact types, which is what makes the static casts below valid.
    const std::type_index type = c->Type();
    if (type == kSkinned) {
      auto* r = static_cast<SkinnedMeshRenderer*>(c);
      if (r->sharedMesh) out.skinned.push_back(r);
    } else if (type == kRigid) {
      auto* r = static_cast<MeshRenderer*>(c);
      if (r->mesh) out.rigid.push_back(r);
    } else if (type == kEffect) {
      auto* e = static_cast<ParticleSystem*>(c);
      if (e->IsPlaying()) out.effects.push_back(e);
    } else if (type == kCamera && !out.camera) {
      // The first one in tree order wins; an object's own components come before its children's.
      out.camera = static_cast<Camera*>(c);
    }
  }
  for (const auto& child : object->Children()) Walk(child.get(), out);
}
