// An item put on for the first time has its meshes and pictures made on a background thread, so the tap's
// frame does not wait for them; the item is worn at once (every holder and the player record change in
// that frame) but has nothing to draw for a frame or two. So that the doll never shows a gap meanwhile,
// what that put-on took off goes on being drawn: copies of the hidden pieces' renderers, "stand-ins",
// hung under this component's object, kept until no shown item waits for its art any more and removed in
// the frame the last one's art is put in. A stand-in holds its item's art, so it stays drawable.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "state/wardrobe_category.h"

class DollArtCache;
class GameObject;
class ItemArtKeeper;

class ArtStandIns : public Component {
 public:
  // The scene's stand-ins, set when the component is created.
  static inline Ref<ArtStandIns> inst;

  void Awake() override { inst = this; }
  void OnEnable() override { live_ = true; }
  void LateUpdate() override { Settle(); }
  // Hidden itself (the scene closing): every stand-in goes and lets go of its art.
  void OnDisable() override;

  // A piece of the doll's look (a worn item, a base layer) was just hidden: remembered until this frame's
  // stand-ins are settled, with its item's art held, in case something put on with it waits for its art.
  static void PieceHidden(GameObject* piece);
  // An item was shown whose art is on the way.
  static void ItemWaiting(ItemArtKeeper* keeper);

  // Raises stand-ins for what was hidden this frame while a shown item waits for its art, or removes them
  // all once none waits (every frame, and before a screenshot that must show what is worn).
  void Settle();
  // Every worn item given its art now and the stand-ins settled: the scene drawn as it stands shows what
  // is worn (a script's screenshot).
  static void FinishWaitingArt();

  // Stand-ins drawn now.
  int Count() const { return static_cast<int>(standIns_.size()); }
  static void ResetToLaunchValues() { inst = nullptr; }

 private:
  // What a hidden piece drew, copied at the moment it was hidden.
  struct Piece {
    std::string name;
    Ref<GameObject> source;  // the piece itself: shown again, it draws itself
    bool skinned = false;
    MeshPtr mesh;
    MaterialPtr material;
    std::vector<Ref<Transform>> bones;  // skinned
    Ref<Transform> rootBone;            // skinned
    glm::mat4 world{1};                 // rigid: where it stood
    DollArtCache* heldFrom = nullptr;   // its item's art is held for it, in this cache
    WardrobeCategory category = WardrobeCategory::Dress;
    int index = 0;
  };
  struct StandIn {
    Ref<GameObject> object;
    Piece piece;
  };

  void Remember(GameObject* from, Piece piece);
  void Raise(Piece piece);
  static void Release(const Piece& piece);
  void RemoveAll();

  bool live_ = false;
  std::vector<Piece> hidden_;
  std::vector<Ref<ItemArtKeeper>> waiting_;
  std::vector<StandIn> standIns_;
};

// Sits on each piece of the doll's look (every item of the holders, the base layer): tells the stand-ins
// when it is hidden.
class LookPiece : public Component {
 public:
  void OnDisable() override { ArtStandIns::PieceHidden(GetGameObject()); }
};
