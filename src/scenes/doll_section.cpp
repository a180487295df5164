// The doll is built in model space (metres, y up, facing +z) under one root object placed where the level
// reset puts her. Garments are skinned meshes (their art arrives with the renderer) whose authored bone
// lists name a subset of the body's bones; some are authored in another order, which CopyBones puts right.
// Each shoe carries its own pair of foot reference objects, tilted for its heel, and points ShoeIK at them
// while it is worn, so the feet follow the shoes and fall back to the animation when barefoot.
#include "scenes/doll_section.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "art/art_skeleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/sprite.h"
#include "state/array_manager.h"
#include "wardrobe/change_item.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/cloth_type.h"
#include "wardrobe/copy_bones.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/item_icon.h"
#include "wardrobe/level_catalogue.h"
#include "wardrobe/shoe_foot_roots.h"
#include "wardrobe/shoe_ik.h"
#include "wardrobe/wardrobe_catalogue.h"

namespace {

constexpr int kIconSize = 256;
constexpr float kIconCornerRadius = 28;
// Where the level reset places the doll, and her heading.
const glm::vec3 kDollPosition{5.56f, 0.17f, -8.795f};
const glm::vec3 kDollAngles{0, 5, 0};
// Ankle to the ball of the foot: the lever that turns a heel height into a foot tilt.
constexpr float kFootLever = 0.13f;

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

float LookNumber(const nlohmann::json& look, const char* key, float fallback) {
  auto it = look.find(key);
  return it != look.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string LookText(const nlohmann::json& look, const char* key, const char* fallback) {
  auto it = look.find(key);
  return it != look.end() && it->is_string() ? it->get<std::string>() : fallback;
}

struct Skeleton {
  GameObject* root = nullptr;     // Hips
  std::vector<Transform*> bones;  // kDollBoneNames order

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
  const ArtSkeleton& art = DollSkeleton();
  std::vector<GameObject*> objects;
  for (std::string_view name : kDollBoneNames) {
    const int i = art.Find(name);
    const ArtSkeleton::Bone* bone = i >= 0 ? &art.bones[static_cast<size_t>(i)] : nullptr;
    GameObject* parent = doll;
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

// The body bones a garment of the category is skinned to, in body order.
std::vector<std::string_view> GarmentBones(WardrobeCategory category, const nlohmann::json& look) {
  const float length = LookNumber(look, "length", 0.5f);
  const std::string sleeves = LookText(look, "sleeves", "none");
  // Sleeves that reach below the elbow move with the lower arm.
  const bool longSleeves = sleeves == "long" || sleeves == "elbow" || sleeves == "bell";
  std::vector<std::string_view> out;
  auto arms = [&] {
    out.insert(out.end(), {"LeftShoulder", "LeftUpperArm"});
    if (longSleeves) out.push_back("LeftLowerArm");
    out.insert(out.end(), {"RightShoulder", "RightUpperArm"});
    if (longSleeves) out.push_back("RightLowerArm");
  };
  switch (category) {
    case WardrobeCategory::Dress:
      out = {"Hips", "Spine", "Chest"};
      arms();
      out.push_back("LeftUpperLeg");
      if (length > 0.6f) out.push_back("LeftLowerLeg");
      out.push_back("RightUpperLeg");
      if (length > 0.6f) out.push_back("RightLowerLeg");
      break;
    case WardrobeCategory::Top:
      out = {"Spine", "Chest", "Neck"};
      arms();
      break;
    case WardrobeCategory::Bottom:
      out = {"Hips", "Spine", "LeftUpperLeg"};
      if (length > 0.5f) out.push_back("LeftLowerLeg");
      out.push_back("RightUpperLeg");
      if (length > 0.5f) out.push_back("RightLowerLeg");
      break;
    case WardrobeCategory::Hair:
      if (length > 0.6f) out.push_back("Chest");
      out.insert(out.end(), {"Neck", "Head"});
      break;
    case WardrobeCategory::Shoes:
      if (LookText(look, "shape", "") == "boots")
        out = {"LeftLowerLeg", "LeftFoot", "LeftToes", "RightLowerLeg", "RightFoot", "RightToes"};
      else
        out = {"LeftFoot", "LeftToes", "RightFoot", "RightToes"};
      break;
    case WardrobeCategory::Eye:
      out = {"Head"};
      break;
    default:
      break;
  }
  return out;
}

// A skinned mesh bound to the body by CopyBones; `reversed` authors the list in the opposite order.
void AddSkinnedGarment(GameObject* obj, const Skeleton& skeleton, GameObject* body,
                       const std::vector<std::string_view>& boneNames, bool reversed) {
  auto* renderer = obj->AddComponent<SkinnedMeshRenderer>();
  for (std::string_view name : boneNames)
    if (Transform* bone = skeleton.Bone(name)) renderer->bones.emplace_back(bone);
  if (reversed) std::reverse(renderer->bones.begin(), renderer->bones.end());
  renderer->rootBone = skeleton.root->GetTransform();
  obj->AddComponent<CopyBones>()->SourceObject = body;
}

SpritePtr MakeIcon(WardrobeCategory category, int index) {
  SpritePtr icon =
      MakeSprite(std::string(TargetWord(category)) + "_" + std::to_string(index), kIconSize, kIconSize);
  icon->cornerRadius = kIconCornerRadius;
  return icon;
}

// The shoe's pair of foot reference objects at the ankles, pitched toes-down for its heel.
void AddShoeRoots(GameObject* shoe, const nlohmann::json& look, ShoeIK* ik) {
  const float heel = std::clamp(LookNumber(look, "heel", 0.0f), 0.0f, 0.2f);
  const float pitch = glm::degrees(std::atan2(heel, kFootLever));
  auto* roots = shoe->AddComponent<ShoeFootRoots>();
  roots->shoeIK = ik;
  for (int side = 0; side < 2; ++side) {
    GameObject* root = GameObject::Create(side == 0 ? "LeftShoeRoot" : "RightShoeRoot", shoe);
    root->GetTransform()->localPosition = DollJoint(side == 0 ? kLeftFoot : kRightFoot);
    root->GetTransform()->SetLocalEulerAngles({pitch, 0, 0});
    (side == 0 ? roots->LeftRoot : roots->RightRoot) = root->GetTransform();
  }
}

struct HolderBuild {
  GameObject* holder = nullptr;
  std::vector<SpritePtr> icons;
};

HolderBuild BuildHolder(WardrobeCategory category, GameObject* parent, const WardrobeCatalogue& catalogue,
                        const Skeleton& skeleton, GameObject* body, ShoeIK* ik) {
  HolderBuild out;
  out.holder = GameObject::Create(HolderName(category), parent);
  out.holder->AddComponent<ChangeItem>();
  const auto& items = catalogue.Items(category);
  for (size_t i = 0; i < items.size(); ++i) {
    GameObject* item = GameObject::Create(items[i].name, out.holder);
    SpritePtr icon = MakeIcon(category, static_cast<int>(i));
    out.icons.push_back(icon);
    if (HasHolder(category)) {
      AddSkinnedGarment(item, skeleton, body, GarmentBones(category, items[i].look), i % 2 == 1);
      item->AddComponent<ClothType>()->sprite_icon = icon;
      if (category == WardrobeCategory::Shoes) AddShoeRoots(item, items[i].look, ik);
    } else {
      item->AddComponent<MeshRenderer>();
      item->AddComponent<ItemIcon>()->sprite_icon = icon;
    }
    item->SetActive(false);
  }
  return out;
}

// The base layer: a camisole and shorts skinned like a top and a bottom.
GameObject* BuildBaseLayer(const char* name, WardrobeCategory like, GameObject* doll,
                           const Skeleton& skeleton, GameObject* body) {
  GameObject* obj = GameObject::Create(name, doll);
  nlohmann::json look = {{"length", 0.2f}, {"sleeves", "none"}};
  AddSkinnedGarment(obj, skeleton, body, GarmentBones(like, look), false);
  return obj;
}

std::shared_ptr<const AnimationClip> IdlePose() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Idle_Pose";
  clip->length = 2.0f;
  clip->loop = true;
  return clip;
}

void BuildClothManager(GameObject* world, const std::vector<std::vector<SpritePtr>>& icons,
                       const WardrobeCatalogue& catalogue) {
  auto* manager = GameObject::Create("ClothManager", world)->AddComponent<ClothManager>();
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
}

}  // namespace

void BuildDollSection(DressUpParts& parts) {
  std::string error;
  WardrobeCatalogue catalogue = WardrobeCatalogue::Load(WardrobeCatalogue::DefaultPath(), &error);
  if (!error.empty()) Log::Write("Dress-up scene: the doll has no wardrobe items: " + error);

  GameObject* doll = GameObject::Create("Doll", parts.world);
  parts.doll = doll;
  doll->GetTransform()->localPosition = kDollPosition;
  doll->GetTransform()->SetLocalEulerAngles(kDollAngles);

  Skeleton skeleton = BuildSkeleton(doll);
  auto* animator = doll->AddComponent<Animator>();
  animator->states["Idle_Pose"] = IdlePose();
  animator->leftFootBone = skeleton.Bone("LeftFoot");
  animator->rightFootBone = skeleton.Bone("RightFoot");
  for (Transform* bone : skeleton.bones) animator->boneMap.emplace(bone->Name(), bone);
  animator->Play("Idle_Pose");

  GameObject* body = GameObject::Create("Body", doll);
  auto* bodyMesh = body->AddComponent<SkinnedMeshRenderer>();
  for (Transform* bone : skeleton.bones) bodyMesh->bones.emplace_back(bone);
  bodyMesh->rootBone = skeleton.root->GetTransform();

  auto* ik = doll->AddComponent<ShoeIK>();
  ik->LeftFoot = skeleton.Bone("LeftFoot");
  ik->RightFoot = skeleton.Bone("RightFoot");

  std::vector<std::vector<SpritePtr>> icons(kWardrobeCategoryCount);
  std::vector<GameObject*> holders(kWardrobeCategoryCount, nullptr);
  for (WardrobeCategory c : kWardrobeCategories) {
    GameObject* parent = doll;
    if (c == WardrobeCategory::Bag) parent = skeleton.Bone("RightHand")->GetGameObject();
    if (c == WardrobeCategory::Earring) parent = skeleton.Bone("Head")->GetGameObject();
    if (c == WardrobeCategory::Necklace) parent = skeleton.Bone("Neck")->GetGameObject();
    if (c == WardrobeCategory::Bg) parent = parts.world;
    HolderBuild built = BuildHolder(c, parent, catalogue, skeleton, body, ik);
    holders[static_cast<size_t>(CategoryIndex(c))] = built.holder;
    icons[static_cast<size_t>(CategoryIndex(c))] = std::move(built.icons);
  }
  auto holder = [&](WardrobeCategory c) { return holders[static_cast<size_t>(CategoryIndex(c))]; };
  GameObject* bikiniTop = BuildBaseLayer("Bikini_Top", WardrobeCategory::Top, doll, skeleton, body);
  GameObject* bikiniBottom = BuildBaseLayer("Bikini_Bottom", WardrobeCategory::Bottom, doll, skeleton, body);

  // What she wears when the scene loads: the base layer, the first hair and the first shoes; the first
  // background behind her.
  for (WardrobeCategory c :
       {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom, WardrobeCategory::Eye})
    holder(c)->SetActive(false);
  for (WardrobeCategory c : {WardrobeCategory::Hair, WardrobeCategory::Shoes, WardrobeCategory::Bg})
    if (GameObject* first = holder(c)->Child(0)) first->SetActive(true);

  auto* controller = doll->AddComponent<FemaleModalController>();
  controller->Dress = holder(WardrobeCategory::Dress)->GetComponent<ChangeItem>();
  controller->Tops = holder(WardrobeCategory::Top)->GetComponent<ChangeItem>();
  controller->Bottom = holder(WardrobeCategory::Bottom)->GetComponent<ChangeItem>();
  controller->Shoes = holder(WardrobeCategory::Shoes)->GetComponent<ChangeItem>();
  controller->Hairs = holder(WardrobeCategory::Hair)->GetComponent<ChangeItem>();
  controller->Goggles = holder(WardrobeCategory::Eye)->GetComponent<ChangeItem>();
  controller->Bikini_Top = bikiniTop;
  controller->Bikini_Bottom = bikiniBottom;

  BuildClothManager(parts.world, icons, catalogue);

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
}

GameObject* FindCategoryHolder(const DressUpParts& parts, WardrobeCategory category) {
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
