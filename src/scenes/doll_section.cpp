// The doll is built in model space (metres, y up, facing +z) under one root object placed where the level
// reset puts her; her skeleton hangs from an "Armature" object that the worn shoe raises by its heel. The
// meshes come from the process-wide art cache (made once, shared by every scene load, since the renderer
// keys meshes by address). Garments are skinned meshes whose authored bone lists name a subset of the
// body's bones in the body's order, which is what CopyBones needs to keep their vertex weights right.
// Each shoe has its own pair of foot reference objects under the hips, turned by its foot tilt, and points
// ShoeIK at them while it is worn, so the feet follow the shoes and fall back to the animation when
// barefoot. Accessories hang from their bones and are shown by their items in the category holders.
#include "scenes/doll_section.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/art_skeleton.h"
#include "art/doll_art_cache.h"
#include "art/doll_clips.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/render/animator_rest.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/sprite.h"
#include "scenes/doll_section_feedback.h"
#include "state/array_manager.h"
#include "state/player_data.h"
#include "wardrobe/accessory_mount.h"
#include "wardrobe/art_stand_ins.h"
#include "wardrobe/change_item.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/cloth_type.h"
#include "wardrobe/copy_bones.h"
#include "wardrobe/doll_selection_look.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/item_art_keeper.h"
#include "wardrobe/item_icon.h"
#include "wardrobe/item_icons.h"
#include "wardrobe/level_catalogue.h"
#include "wardrobe/shoe_foot_roots.h"
#include "wardrobe/shoe_ik.h"

namespace {

// The camera: a 30 degree vertical view, 9:16, from about chest height in front of the doll.
constexpr float kCameraFov = 30;
constexpr float kViewAspect = 9.0f / 16.0f;
// The band of heights the play panel shows above its drawer: from just under her feet at the play
// placement up to the top of the tallest hair on the highest heels.
constexpr float kFrameBottom = 0.12f, kFrameTop = 2.10f;
// Fraction of the view the top of that band reaches (the rest is room above her head).
constexpr float kFrameTopFraction = 0.965f;
constexpr float kCameraHeight = 1.25f;
// The result placement stands 0.56 to her right and turned towards it: the camera looks a little to that
// side of the play placement so that both stay in view.
constexpr float kCameraAimX = kPlayDollPosition.x - 0.18f;
// How far behind the doll the background picture stands, and how much it overfills the view.
constexpr float kBackdropBehind = 3.0f;
constexpr float kBackdropMargin = 1.04f;

const char* HolderName(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
      return "Dress";
    case WardrobeCategory::Top:
      return "Tops";
    case WardrobeCategory::Bottom:
      return "Bottom";
    case WardrobeCategory::Hair:
      return "Hairs";
    case WardrobeCategory::Shoes:
      return "Shoes";
    case WardrobeCategory::Bag:
      return "Bags";
    case WardrobeCategory::Earring:
      return "Earrings";
    case WardrobeCategory::Necklace:
      return "Necklaces";
    case WardrobeCategory::Eye:
      return "Goggles";
    case WardrobeCategory::Bg:
      return "Backgrounds";
  }
  return "";
}

struct Skeleton {
  GameObject* armature = nullptr;  // carries the bones; raised by the worn shoe's heel
  GameObject* root = nullptr;      // Hips
  std::vector<Transform*> bones;   // kDollBoneNames order

  Transform* Bone(std::string_view name) const {
    for (Transform* b : bones)
      if (b->Name() == name) return b;
    return nullptr;
  }
};

// The art's skeleton gives the rest pose (parents listed before children), so the renderer skins the body
// and garments against the very bones built here.
Skeleton BuildSkeleton(GameObject* doll) {
  Skeleton s;
  s.armature = GameObject::Create("Armature", doll);
  const ArtSkeleton& art = DollSkeleton();
  std::vector<GameObject*> objects;
  for (std::string_view name : kDollBoneNames) {
    const int i = art.Find(name);
    const ArtSkeleton::Bone* bone = i >= 0 ? &art.bones[static_cast<size_t>(i)] : nullptr;
    GameObject* parent = s.armature;
    if (bone && bone->parent >= 0)
      for (GameObject* built : objects)
        if (built->name == art.bones[static_cast<size_t>(bone->parent)].name) parent = built;
    GameObject* obj = GameObject::Create(std::string(name), parent);
    if (bone) {
      obj->GetTransform()->localPosition = bone->restLocalPosition;
      obj->GetTransform()->localRotation = bone->restLocalRotation;
    }
    objects.push_back(obj);
    s.bones.push_back(obj->GetTransform());
  }
  s.root = objects.front();
  return s;
}

// The item's own material: white and without glow, so the mesh's colours and picture carry the look.
// (See-through parts, the eyewear's lenses, say so in their vertex colours' alpha.)
MaterialPtr ItemMaterial(const std::string& name) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->SetColor("_Color", Color::White());
  material->SetColor("_EmissionColor", Color::Black());
  return material;
}

// A skinned mesh authored against the body's bones named in `boneNames` (body order) and bound to the body
// by CopyBones when it first runs.
SkinnedMeshRenderer* AddSkinned(GameObject* obj, MeshPtr mesh, const std::vector<std::string>& boneNames,
                                const Skeleton& skeleton) {
  auto* renderer = obj->AddComponent<SkinnedMeshRenderer>();
  renderer->sharedMesh = std::move(mesh);
  renderer->sharedMaterial = ItemMaterial(obj->name);
  for (const std::string& name : boneNames)
    if (Transform* bone = skeleton.Bone(name)) renderer->bones.emplace_back(bone);
  renderer->rootBone = skeleton.root->GetTransform();
  return renderer;
}

void AddGarment(GameObject* obj, const GarmentArt* art, MeshPtr mesh, const Skeleton& skeleton,
                GameObject* body) {
  static const std::vector<std::string> kNone;
  AddSkinned(obj, std::move(mesh), art ? art->boneNames : kNone, skeleton);
  obj->AddComponent<CopyBones>()->SourceObject = body;
}

// The shoe's pair of foot reference objects, under the hips at the ankles, turned by the shoe's foot tilt
// (the art gives it relative to the hips), and the heel lift of the skeleton.
void AddShoeRoots(GameObject* shoe, const GarmentArt* art, const Skeleton& skeleton, GameObject* rootsParent,
                  ShoeIK* ik) {
  auto* roots = shoe->AddComponent<ShoeFootRoots>();
  roots->shoeIK = ik;
  roots->liftRoot = skeleton.armature->GetTransform();
  roots->heelLift = art ? art->heelLift : 0;
  GameObject* pair = GameObject::Create(shoe->name, rootsParent);
  const glm::vec3 hips = DollJoint(kHips);
  for (int side = 0; side < 2; ++side) {
    GameObject* root = GameObject::Create(side == 0 ? "LeftShoeRoot" : "RightShoeRoot", pair);
    root->GetTransform()->localPosition = DollJoint(side == 0 ? kLeftFoot : kRightFoot) - hips;
    if (art) root->GetTransform()->localRotation = art->footTilt[static_cast<size_t>(side)];
    (side == 0 ? roots->LeftRoot : roots->RightRoot) = root->GetTransform();
  }
}

// An accessory: its mesh hangs from its bone with an identity transform (the art is in the bone's rest
// space); the holder's item shows and hides it.
void AddAccessory(GameObject* item, const AccessoryArt* art, MeshPtr mesh, const Skeleton& skeleton) {
  Transform* bone = art ? skeleton.Bone(art->boneName) : nullptr;
  if (!bone || !mesh) return;
  GameObject* meshObject = GameObject::Create(item->name, bone->GetGameObject());
  auto* renderer = meshObject->AddComponent<MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->sharedMaterial = ItemMaterial(item->name);
  meshObject->SetActive(false);
  item->AddComponent<AccessoryMount>()->mountedMesh = meshObject;
}

// The background picture as a quad behind the doll, facing the camera and filling its view.
void AddBackdrop(GameObject* item, MeshPtr quad, const Transform* camera) {
  if (!quad) return;
  const glm::vec3 forward = camera->Forward();
  const glm::vec3 toDoll = kPlayDollPosition - camera->Position();
  const float distance = glm::dot(toDoll, forward) + kBackdropBehind;
  const float viewHeight = 2 * distance * std::tan(glm::radians(kCameraFov) / 2);
  const float aspect = quad->textureHeight > 0 ? float(quad->textureWidth) / float(quad->textureHeight) : 1;
  const float height = std::max(viewHeight, viewHeight * kViewAspect / aspect) * kBackdropMargin;
  Transform* t = item->GetTransform();
  t->localPosition = camera->Position() + forward * distance;
  // The quad faces +z: turn it about y to face the camera.
  t->localRotation = camera->Rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
  t->localScale = glm::vec3(height * aspect, height, 1);
  auto* renderer = item->AddComponent<MeshRenderer>();
  renderer->mesh = std::move(quad);
  renderer->sharedMaterial = ItemMaterial(item->name);
}

struct HolderBuild {
  GameObject* holder = nullptr;
  std::vector<SpritePtr> icons;
};

struct DollBuild {
  DollArtCache* art = nullptr;
  const Skeleton* skeleton = nullptr;
  GameObject* body = nullptr;
  GameObject* shoeRoots = nullptr;
  ShoeIK* ik = nullptr;
  const Transform* camera = nullptr;
};

HolderBuild BuildHolder(WardrobeCategory category, GameObject* parent, const ArtCatalogue& catalogue,
                        const DollBuild& doll) {
  HolderBuild out;
  out.holder = GameObject::Create(HolderName(category), parent);
  out.holder->AddComponent<ChangeItem>();
  const auto& items = catalogue.Items(category);
  for (size_t i = 0; i < items.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject* item = GameObject::Create(items[i].name, out.holder);
    SpritePtr icon = ItemIconSprite(category, index);
    out.icons.push_back(icon);
    MeshPtr mesh = doll.art->ItemMesh(category, index);
    if (HasHolder(category)) {
      const GarmentArt* art = doll.art->Garment(category, index);
      AddGarment(item, art, mesh, *doll.skeleton, doll.body);
      item->AddComponent<ClothType>()->sprite_icon = icon;
      if (category == WardrobeCategory::Shoes)
        AddShoeRoots(item, art, *doll.skeleton, doll.shoeRoots, doll.ik);
    } else {
      if (category == WardrobeCategory::Bg)
        AddBackdrop(item, mesh, doll.camera);
      else
        AddAccessory(item, doll.art->Accessory(category, index), mesh, *doll.skeleton);
      item->AddComponent<ItemIcon>()->sprite_icon = icon;
    }
    item->AddComponent<LookPiece>();
    // Hair item 0 wears the doll's own hair instead (below).
    if (!(category == WardrobeCategory::Hair && index == 0)) {
      auto* keeper = item->AddComponent<ItemArtKeeper>();
      keeper->category = category;
      keeper->index = index;
    }
    item->SetActive(false);
  }
  return out;
}

// A soft shadow on the floor under her feet: a flat oval, darkest under her and clear at its rim. It is a
// child of the doll, so it stays under her at every placement.
void AddShadow(GameObject* doll) {
  static const MeshPtr disc = [] {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Doll Shadow";
    constexpr int kRings = 8, kSegments = 40;
    mesh->positions.push_back({0, 0, 0});
    mesh->normals.push_back({0, 1, 0});
    mesh->colors.push_back({0.22f, 0.1f, 0.16f, 0.42f});
    for (int ring = 1; ring <= kRings; ++ring) {
      const float r = float(ring) / kRings;
      const float alpha = 0.42f * (1 - r * r) * (1 - r * r);
      for (int s = 0; s < kSegments; ++s) {
        const float a = 2 * glm::pi<float>() * float(s) / kSegments;
        mesh->positions.push_back({0.3f * r * std::cos(a), 0, 0.2f * r * std::sin(a)});
        mesh->normals.push_back({0, 1, 0});
        mesh->colors.push_back({0.22f, 0.1f, 0.16f, alpha});
      }
    }
    auto at = [](int ring, int s) {
      return ring == 0 ? 0u : uint32_t(1 + (ring - 1) * kSegments + s % kSegments);
    };
    for (int s = 0; s < kSegments; ++s)
      mesh->indices.insert(mesh->indices.end(), {at(0, 0), at(1, s + 1), at(1, s)});
    for (int ring = 1; ring < kRings; ++ring)
      for (int s = 0; s < kSegments; ++s)
        mesh->indices.insert(mesh->indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1),
                                                   at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)});
    return mesh;
  }();
  GameObject* shadow = GameObject::Create("Shadow", doll);
  shadow->GetTransform()->localPosition = {0, 0.004f, 0.02f};
  auto* renderer = shadow->AddComponent<MeshRenderer>();
  renderer->mesh = disc;
  renderer->sharedMaterial = ItemMaterial("Shadow");
}

// The camera in front of the doll, keeping her head to toe in the view above the drawer at the play
// placement (on any heel) and wholly in view at the result placement.
void BuildCamera(GameObject* world, Transform*& cameraTransform) {
  GameObject* obj = GameObject::Create("Main Camera", world);
  auto* camera = obj->AddComponent<Camera>();
  camera->fieldOfView = kCameraFov;
  camera->nearPlane = 0.1f;
  camera->farPlane = 60;
  // Solve for the view height H at the dolls' depth: kFrameBottom sits at the drawer's top edge and
  // kFrameTop at kFrameTopFraction of the view.
  const float span = kFrameTop - kFrameBottom;
  const float viewHeight = span / (kFrameTopFraction - kDrawerViewFraction);
  const float centreY = kFrameBottom + (0.5f - kDrawerViewFraction) * viewHeight;
  const float distance = viewHeight / (2 * std::tan(glm::radians(kCameraFov) / 2));
  const glm::vec3 aim{kCameraAimX, centreY, kPlayDollPosition.z};
  const float pitch = std::atan2(kCameraHeight - centreY, distance);
  Transform* t = obj->GetTransform();
  t->localPosition = aim + glm::vec3(0, distance * std::sin(pitch), distance * std::cos(pitch));
  t->LookAt(aim);
  cameraTransform = t;
}

// The celebration effects of a perfect look, hidden until the judge shows one.
std::vector<GameObject*> BuildCelebrations(GameObject* world) {
  std::vector<GameObject*> out;
  struct Effect {
    const char* name;
    ParticleSystem::Kind kind;
    int count;
    float duration;
    std::vector<Color> palette;
  };
  const Effect effects[] = {
      {"Confetti",
       ParticleSystem::Kind::Confetti,
       160,
       3.0f,
       {Color::FromBytes(243, 81, 172), Color::FromBytes(255, 214, 102), Color::FromBytes(131, 81, 243),
        Color::FromBytes(102, 214, 255), Color::FromBytes(255, 255, 255)}},
      {"Sparkles",
       ParticleSystem::Kind::Sparkles,
       90,
       2.5f,
       {Color::FromBytes(255, 244, 200), Color::FromBytes(255, 214, 102), Color::FromBytes(255, 255, 255)}},
      {"Hearts",
       ParticleSystem::Kind::Hearts,
       40,
       3.0f,
       {Color::FromBytes(255, 92, 141), Color::FromBytes(255, 160, 190), Color::FromBytes(230, 40, 90)}},
  };
  for (const Effect& e : effects) {
    GameObject* obj = GameObject::Create(e.name, world);
    // Around her upper body at the play placement, a little in front of her.
    obj->GetTransform()->localPosition = kPlayDollPosition + glm::vec3(0, 1.45f, 0.35f);
    auto* particles = obj->AddComponent<ParticleSystem>();
    particles->kind = e.kind;
    particles->count = e.count;
    particles->duration = e.duration;
    particles->palette = e.palette;
    obj->SetActive(false);
    out.push_back(obj);
  }
  return out;
}

void BuildAnimator(GameObject* doll, const Skeleton& skeleton, DollArtCache& art) {
  auto* animator = doll->AddComponent<Animator>();
  for (const auto& clip : art.Clips()) animator->states[clip->name] = clip;
  animator->leftFootBone = skeleton.Bone("LeftFoot");
  animator->rightFootBone = skeleton.Bone("RightFoot");
  for (Transform* bone : skeleton.bones) animator->boneMap.emplace(bone->Name(), bone);
  animator->Play("Idle_Pose");
  // Her sway comes to rest while nobody plays, so a screen left alone stops drawing.
  doll->AddComponent<AnimatorRest>();
}

GameObject* BuildClothManager(GameObject* world, const std::vector<std::vector<SpritePtr>>& icons,
                              const ArtCatalogue& catalogue) {
  GameObject* holder = GameObject::Create("ClothManager", world);
  auto* manager = holder->AddComponent<ClothManager>();
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Load(LevelCatalogue::DefaultPath(), &error);
  if (error.empty()) levels.CheckItemsExist(catalogue, &error);
  if (!error.empty()) Log::Write("Dress-up scene: levels without target icons: " + error);
  for (const LevelCategoryEntry& category : levels.categories) {
    AllClothAsset asset;
    asset.Name = category.name;
    for (const LevelEntry& level : category.levels) {
      ClothBundle bundle;
      bundle.Name = level.name;
      bundle.Coin = level.coin;
      bundle.Diamond = level.diamond;
      for (const LevelTarget& t : level.targets) {
        const auto& list = icons[static_cast<size_t>(CategoryIndex(t.category))];
        bundle.Item.push_back(t.index >= 0 && static_cast<size_t>(t.index) < list.size()
                                  ? list[static_cast<size_t>(t.index)]
                                  : nullptr);
      }
      asset.clothBundles.push_back(std::move(bundle));
    }
    manager->allClothAssets.push_back(std::move(asset));
  }
  return holder;
}

}  // namespace

DollParts BuildDollSection(DressUpParts& parts) {
  DollParts out;
  DollArtCache& art = DollArtCache::Shared();
  const ArtCatalogue& catalogue = art.Catalogue();
  if (!art.Error().empty()) Log::Write("Dress-up scene: the doll has no wardrobe items: " + art.Error());
  const DollMeshes& dollArt = art.Doll(PlayerData::Selected_Doll);

  Transform* camera = nullptr;
  BuildCamera(parts.world, camera);

  GameObject* doll = GameObject::Create("Doll", parts.world);
  parts.doll = doll;
  PlaceDoll(doll->GetTransform(), kPlayDollPosition, kPlayDollAngles);

  AddShadow(doll);
  Skeleton skeleton = BuildSkeleton(doll);
  BuildAnimator(doll, skeleton, art);

  GameObject* body = GameObject::Create("Body", doll);
  auto* bodyMesh = AddSkinned(body, dollArt.body, dollArt.art->boneNames, skeleton);
  if (bodyMesh->bones.size() != std::size(kDollBoneNames))
    Log::Write("Dress-up scene: the body mesh names bones the doll's skeleton does not have");

  auto* ik = doll->AddComponent<ShoeIK>();
  ik->LeftFoot = skeleton.Bone("LeftFoot");
  ik->RightFoot = skeleton.Bone("RightFoot");

  DollBuild build;
  build.art = &art;
  build.skeleton = &skeleton;
  build.body = body;
  build.shoeRoots = GameObject::Create("ShoeRoots", skeleton.root);
  build.ik = ik;
  build.camera = camera;

  std::vector<std::vector<SpritePtr>> icons(kWardrobeCategoryCount);
  std::array<GameObject*, kWardrobeCategoryCount>& holders = out.holders;
  for (WardrobeCategory c : kWardrobeCategories) {
    HolderBuild built = BuildHolder(c, c == WardrobeCategory::Bg ? parts.world : doll, catalogue, build);
    holders[static_cast<size_t>(CategoryIndex(c))] = built.holder;
    icons[static_cast<size_t>(CategoryIndex(c))] = std::move(built.icons);
  }
  auto holder = [&](WardrobeCategory c) { return holders[static_cast<size_t>(CategoryIndex(c))]; };
  const DollArt& dollParts = *dollArt.art;
  GameObject* bikiniTop = GameObject::Create("Bikini_Top", doll);
  AddGarment(bikiniTop, &dollParts.bikiniTop, dollArt.bikiniTop, skeleton, body);
  GameObject* bikiniBottom = GameObject::Create("Bikini_Bottom", doll);
  AddGarment(bikiniBottom, &dollParts.bikiniBottom, dollArt.bikiniBottom, skeleton, body);
  bikiniTop->AddComponent<LookPiece>();
  bikiniBottom->AddComponent<LookPiece>();
  // What a put-on took off stays drawn while the new item's art is on the way.
  parts.world->AddComponent<ArtStandIns>();

  // Hair item 0 is her own hair, in the chosen doll's colour: the level reset shows it again, a level that
  // asks for hair 0 counts it, and the doll choice recolours it (every doll's own hair has one cut, so one
  // set of bones serves them all).
  GameObject* ownHair = holder(WardrobeCategory::Hair)->Child(0);
  if (auto* hairMesh = ownHair ? ownHair->GetComponent<SkinnedMeshRenderer>() : nullptr) {
    hairMesh->sharedMesh = dollArt.defaultHair;
    hairMesh->bones.clear();
    for (const std::string& name : dollParts.defaultHair.boneNames)
      if (Transform* bone = skeleton.Bone(name)) hairMesh->bones.emplace_back(bone);
  }

  // What she wears when the scene loads: the base layer, her own hair and the first shoes; the first
  // background behind her.
  for (WardrobeCategory c :
       {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom, WardrobeCategory::Eye})
    holder(c)->SetActive(false);
  if (GameObject* ownHairItem = holder(WardrobeCategory::Hair)->Child(0)) ownHairItem->SetActive(true);
  for (const auto& [category, index] : kItemArtWornWhenLoaded)
    if (GameObject* item = holder(category)->Child(index)) item->SetActive(true);

  // Skin and own hair follow the doll choice.
  auto* look = doll->AddComponent<SelectedDollLook>();
  look->Body = bodyMesh;
  look->Defult_Hair = ownHair;

  auto* controller = doll->AddComponent<FemaleModalController>();
  controller->Dress = holder(WardrobeCategory::Dress)->GetComponent<ChangeItem>();
  controller->Tops = holder(WardrobeCategory::Top)->GetComponent<ChangeItem>();
  controller->Bottom = holder(WardrobeCategory::Bottom)->GetComponent<ChangeItem>();
  controller->Shoes = holder(WardrobeCategory::Shoes)->GetComponent<ChangeItem>();
  controller->Hairs = holder(WardrobeCategory::Hair)->GetComponent<ChangeItem>();
  controller->Goggles = holder(WardrobeCategory::Eye)->GetComponent<ChangeItem>();
  controller->Bikini_Top = bikiniTop;
  controller->Bikini_Bottom = bikiniBottom;

  out.celebrations = BuildCelebrations(parts.world);
  AddItemOnFeedback(parts.world, doll, {holders.begin(), holders.end()});
  out.clothManager = BuildClothManager(parts.world, icons, catalogue);
  out.controller = controller;

  // A root object, so that the first one can survive scene loads.
  auto* arrays = GameObject::Create("ArrayManager")->AddComponent<ArrayManager>();
  auto list = [&](WardrobeCategory c) { return icons[static_cast<size_t>(CategoryIndex(c))]; };
  arrays->dressArray = list(WardrobeCategory::Dress);
  arrays->topArray = list(WardrobeCategory::Top);
  arrays->bottomArray = list(WardrobeCategory::Bottom);
  arrays->hairArray = list(WardrobeCategory::Hair);
  arrays->shoesArray = list(WardrobeCategory::Shoes);
  arrays->eyeArray = list(WardrobeCategory::Eye);
  arrays->bgArray = list(WardrobeCategory::Bg);
  return out;
}

GameObject* FindCategoryHolder(const DressUpParts& parts, WardrobeCategory category) {
  if (GameObject* built = parts.dollParts.holders[static_cast<size_t>(CategoryIndex(category))]) return built;
  if (!parts.world) return nullptr;
  const std::string name = HolderName(category);
  GameObject* from = category == WardrobeCategory::Bg ? parts.world : parts.doll;
  if (!from) return nullptr;
  std::deque<GameObject*> queue{from};
  while (!queue.empty()) {
    GameObject* o = queue.front();
    queue.pop_front();
    if (o->name == name && o->GetComponent<ChangeItem>()) return o;
    for (auto& child : o->Children()) queue.push_back(child.get());
  }
  return nullptr;
}

std::vector<Ref<ClothType>> ClothTypeList(GameObject* holder) {
  std::vector<Ref<ClothType>> out;
  if (!holder) return out;
  for (int i = 0; i < holder->ChildCount(); ++i)
    out.emplace_back(holder->Child(i)->GetComponent<ClothType>());
  return out;
}
