#include "wardrobe/art_stand_ins.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "art/doll_art_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/render/mesh_renderer.h"
#include "wardrobe/accessory_mount.h"
#include "wardrobe/item_art_keeper.h"

namespace {

// Whether a mesh has what it takes to be drawn: its triangles and, when it has a picture, its pixels (on
// the GPU only counts: it is drawn from there).
bool Drawable(const MeshPtr& mesh) {
  return mesh && HasStreams(*mesh) &&
         (mesh->textureWidth == 0 || mesh->IsReleased() || !mesh->textureRgba.empty());
}

}  // namespace

void ArtStandIns::PieceHidden(GameObject* piece) {
  ArtStandIns* standIns = inst.get();
  if (!standIns || !standIns->live_ || !piece) return;
  auto rigid = [&](const MeshRenderer* r) {
    if (!r || !Drawable(r->mesh)) return;
    Piece p;
    p.name = r->Name();
    p.mesh = r->mesh;
    p.material = r->sharedMaterial;
    p.world = r->GetTransform()->LocalToWorldMatrix();
    standIns->Remember(piece, std::move(p));
  };
  if (const auto* r = piece->GetComponent<SkinnedMeshRenderer>(); r && Drawable(r->sharedMesh)) {
    Piece p;
    p.name = r->Name();
    p.skinned = true;
    p.mesh = r->sharedMesh;
    p.material = r->sharedMaterial;
    p.bones = r->bones;
    p.rootBone = r->rootBone;
    standIns->Remember(piece, std::move(p));
  }
  rigid(piece->GetComponent<MeshRenderer>());
  if (const auto* mount = piece->GetComponent<AccessoryMount>())
    if (const GameObject* mounted = mount->mountedMesh.get()) rigid(mounted->GetComponent<MeshRenderer>());
}

void ArtStandIns::Remember(GameObject* from, Piece piece) {
  piece.source = from;
  // The item's own keeper lets go of its art a moment after hiding it: held here, it stays drawable until
  // this frame's stand-ins are settled (the art is there, so this only counts).
  if (const auto* keeper = from->GetComponent<ItemArtKeeper>()) {
    piece.heldFrom = &DollArtCache::Shared();
    piece.category = keeper->category;
    piece.index = keeper->index;
    piece.heldFrom->Hold(piece.category, piece.index);
  }
  // Raised at once when something already waits, so even a picture drawn before the frame ends has it.
  if (!waiting_.empty())
    Raise(std::move(piece));
  else
    hidden_.push_back(std::move(piece));
}

void ArtStandIns::ItemWaiting(ItemArtKeeper* keeper) {
  ArtStandIns* standIns = inst.get();
  if (!standIns || !standIns->live_ || !keeper) return;
  standIns->waiting_.emplace_back(keeper);
  // What the same put-on hid before it showed this item.
  std::vector<Piece> hidden = std::move(standIns->hidden_);
  standIns->hidden_.clear();
  for (Piece& p : hidden) standIns->Raise(std::move(p));
}

void ArtStandIns::Release(const Piece& piece) {
  if (piece.heldFrom) piece.heldFrom->LetGo(piece.category, piece.index);
}

void ArtStandIns::Raise(Piece piece) {
  for (const StandIn& s : standIns_)
    if (s.piece.mesh == piece.mesh) {
      Release(piece);
      return;
    }
  GameObject* parent = GetGameObject();
  GameObject* object = GameObject::Create("StandIn " + piece.name, parent);
  if (piece.skinned) {
    auto* r = object->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = piece.mesh;
    r->sharedMaterial = piece.material;
    r->bones = piece.bones;
    r->rootBone = piece.rootBone;
  } else {
    // Placed where the piece stood, in this object's space (no shear anywhere in the scene).
    const glm::mat4 m = glm::inverse(parent->GetTransform()->LocalToWorldMatrix()) * piece.world;
    const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2]))};
    glm::mat3 turn(glm::vec3(m[0]) / scale.x, glm::vec3(m[1]) / scale.y, glm::vec3(m[2]) / scale.z);
    Transform* t = object->GetTransform();
    t->localPosition = glm::vec3(m[3]);
    t->localRotation = glm::quat_cast(turn);
    t->localScale = scale;
    auto* r = object->AddComponent<MeshRenderer>();
    r->mesh = piece.mesh;
    r->sharedMaterial = piece.material;
  }
  standIns_.push_back({object, std::move(piece)});
}

void ArtStandIns::RemoveAll() {
  for (StandIn& s : standIns_) {
    // At once, so a screenshot drawn right after no longer has them.
    if (GameObject* o = s.object.get()) Engine::Get().DestroyImmediate(o);
    Release(s.piece);
  }
  standIns_.clear();
}

void ArtStandIns::Settle() {
  DollArtCache& art = DollArtCache::Shared();
  std::erase_if(waiting_, [&](const Ref<ItemArtKeeper>& ref) {
    const ItemArtKeeper* keeper = ref.get();
    return !keeper || !keeper->IsActiveAndEnabled() || !art.IsWaitingForArt(keeper->category, keeper->index);
  });
  // A piece shown again (a tap back on it, another holder's put-on) draws itself.
  std::erase_if(standIns_, [](const StandIn& s) {
    const GameObject* source = s.piece.source.get();
    if (source && !source->IsActiveInHierarchy()) return false;
    if (GameObject* o = s.object.get()) Engine::Get().DestroyImmediate(o);
    Release(s.piece);
    return true;
  });
  std::vector<Piece> hidden = std::move(hidden_);
  hidden_.clear();
  if (waiting_.empty()) {
    for (const Piece& p : hidden) Release(p);
    RemoveAll();
    return;
  }
  for (Piece& p : hidden) Raise(std::move(p));
}

void ArtStandIns::FinishWaitingArt() {
  DollArtCache::Shared().FinishWaitingArt();
  if (ArtStandIns* standIns = inst.get(); standIns && standIns->live_) standIns->Settle();
}

void ArtStandIns::OnDisable() {
  live_ = false;
  for (const Piece& p : hidden_) Release(p);
  hidden_.clear();
  waiting_.clear();
  RemoveAll();
}

REGISTER_TYPE(ArtStandIns) {
  type.Instance("inst", &ArtStandIns::inst);
}

REGISTER_TYPE(LookPiece) {}
