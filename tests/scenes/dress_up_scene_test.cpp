// Loads the real dress-up scene on a fresh engine and walks it: every field of the wardrobe's components is
// set, the doll matches the catalogue and the level list, and the scene's wiring works end to end.
#include "scenes/dress_up_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/startup/back_control.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/web/fake_web.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/doll_section_feedback.h"
#include "scenes/drawer_section.h"
#include "scenes/dress_up_fixture.h"
#include "state/array_manager.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/live_coin_manager.h"
#include "state/player_data.h"
#include "support/game_state_fixture.h"
#include "wardrobe/change_item.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/cloth_type.h"
#include "wardrobe/copy_bones.h"
#include "wardrobe/doll_cloth_changer.h"
#include "wardrobe/doll_selection.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/item_icon.h"
#include "wardrobe/level_catalogue.h"
#include "wardrobe/shoe_foot_roots.h"
#include "wardrobe/shoe_ik.h"

namespace {

// Whether two rotations agree in every component (q and -q are the same rotation).
bool SameRotation(glm::quat a, glm::quat b, float tolerance) {
  // The dot product shows whether the two quaternions lie on the same side. With a = (0, 0, 0, 1)
  // and b = (0, 0, 0, -1) it is -1, so b is negated and each difference becomes 0. Without the
  // flip the last component would differ by 2 and equal rotations would be reported as different.
  if (glm::dot(a, b) < 0) b = -b;
  // A difference exactly equal to the tolerance still passes. The first component beyond it
  // settles the answer.
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

// What a field reads must be there: references present, lists filled with present elements, records
// (level data) with their own fields set.
void ExpectSet(const Node& n, const std::string& path) {
  // The walk descends through lists and records and lengthens the path at each step, so a failure
  // names the exact spot, with an ending such as field[2].name. Failures here do not stop the
  // walk, so one run reports each unset value it meets.
  switch (n.kind) {
    case Node::Kind::Absent:
      ADD_FAILURE() << path << " is not set";
      return;
    case Node::Kind::Text:
      EXPECT_FALSE(n.text.empty()) << path << " is empty";
      return;
    case Node::Kind::List: {
      // An empty list is itself a failure, and the loop below then has nothing to visit. A field
      // that may rightly be empty therefore has to be skipped by the caller, as the wallet
      // balances are.
      const size_t size = n.listSize();
      EXPECT_GT(size, 0u) << path << " is an empty list";
      for (size_t i = 0; i < size; ++i) ExpectSet(n.listAt(i), path + "[" + std::to_string(i) + "]");
      return;
    }
    case Node::Kind::Record: {
      // The record's fields are known only through the registry. A record type that is not
      // registered counts as present and is not looked into.
      const TypeInfo* t = Registry::Get().TypeOf(n);
      if (!t) return;
      for (auto& [name, get] : t->fields) ExpectSet(get(n.record), path + "." + name);
      return;
    }
    // Any other kind of node passes without a look at its value.
    default:
      return;
  }
}

// The component types are found by name in the registry, and each live component of each type is
// then walked field by field with ExpectSet. A field newly registered on one of these types is
// checked without a change here, so the scene has to fill it.
TEST_F(DressUpSceneTest, EveryFieldOfTheWardrobeComponentsIsSet) {
  // Open everything the way play would: the play panel (the drawer first runs), each holder once.
  PlayPanel()->SetActive(true);
  // A dress and a top are not worn together (putting on a dress hides the Tops holder), so the
  // holders are opened one after another instead of being expected open at once. Shoes need no
  // call, because the doll loads with shoe 0 on.
  controller->Change_Dress(0);
  controller->Change_Tops(0);
  controller->Change_Bottom(0);
  controller->Change_Goggles(0);
  controller->Change_Hairs(0);
  Frame();
  Frame();

  const char* types[] = {"FemaleModalController",
                         "ChangeItem",
                         "ClothType",
                         "ItemIcon",
                         "CopyBones",
                         "ShoeIK",
                         "ShoeFootRoots",
                         "AccessoryMount",
                         "ClothManager",
                         "ArrayManager",
                         "BottomToolSelection",
                         "DollClothChanger",
                         "DollSelection",
                         "LiveCoinManager",
                         "CoinManager",
                         "DiamondManager"};
  for (const char* name : types) {
    const TypeInfo* t = Registry::Get().Find(name);
    // This has to stop the test, because the type information is dereferenced on the next line.
    ASSERT_NE(t, nullptr) << name << " is registered";
    auto live = Engine::Get().FindComponents(t->type);
    EXPECT_FALSE(live.empty()) << "the scene has a " << name;
    for (Component* c : live) {
      // The field getters take the untyped pointer that fromComponent returns, so the Component
      // pointer must not be handed to them in its place.
      void* self = t->fromComponent(c);
      for (auto& [field, get] : t->fields) {
        // The wallets' balances may be anything, and only a shown shoe points ShoeIK at itself.
        if (field == "_coins" || field == "_diamond") continue;
        ExpectSet(get(self), std::string(name) + " on '" + c->Name() + "'." + field);
      }
    }
  }
  // One of each of the single components; every holder item has its ClothType or icon.
  for (const char* single :
       {"FemaleModalController", "ClothManager", "BottomToolSelection", "DollClothChanger", "DollSelection",
        "LiveCoinManager", "CoinManager", "DiamondManager", "ShoeIK"})
    EXPECT_EQ(Engine::Get().FindComponents(Registry::Get().Find(single)->type).size(), 1u) << single;
  EXPECT_EQ(CoinManager::Instance->initialCoins, kInitialCoins);
  EXPECT_EQ(DiamondManager::Instance->initialDiamond, kInitialDiamonds);
  // The static instance has to be the very component that lives in this scene, not one left over
  // from an earlier load.
  EXPECT_EQ(ClothManager::inst.get(), Engine::Get().FindComponents(typeid(ClothManager))[0]);
  EXPECT_TRUE(DollSelection::Instance);
  EXPECT_TRUE(ArrayManager::Instance);
  EXPECT_TRUE(BottomToolSelection::Instance);

  // Built from the shipped content without a complaint: every binding found, every section whole.
  for (const char* complaint : {"cannot bind", "failed", "Dress-up scene:", "has no state"})
    EXPECT_FALSE(LogContains(complaint)) << complaint;
}

// A position ties everything together: child i of a holder is catalogue item i, and its icon is
// named by the category's target word and i, so the third item's icon ends in "_2". Reordering
// children or catalogue entries separately breaks this.
TEST_F(DressUpSceneTest, TheDollHasOneItemPerCatalogueEntryWithADistinctIconNamedByItsWord) {
  // The set is kept across all categories, so an icon shared between two categories fails just as
  // one shared within a category does. The insert further down reports false for a sprite already
  // seen.
  std::set<const Sprite*> icons;
  int clothTypes = 0;
  for (WardrobeCategory c : kWardrobeCategories) {
    GameObject* holder = Holder(c);
    ASSERT_NE(holder, nullptr) << CategoryWord(c);
    ASSERT_EQ(holder->ChildCount(), catalogue.ItemCount(c)) << CategoryWord(c);
    for (int i = 0; i < holder->ChildCount(); ++i) {
      GameObject* item = holder->Child(i);
      EXPECT_EQ(item->name, catalogue.Items(c)[static_cast<size_t>(i)].name);
      SpritePtr icon;
      // An item carries its icon in one of two components: ClothType where HasHolder is true,
      // ItemIcon otherwise. The popup list test below relies on the same split.
      if (HasHolder(c)) {
        auto* cloth = item->GetComponent<ClothType>();
        ASSERT_NE(cloth, nullptr);
        icon = cloth->sprite_icon;
        ++clothTypes;
      } else {
        ASSERT_NE(item->GetComponent<ItemIcon>(), nullptr);
        icon = item->GetComponent<ItemIcon>()->sprite_icon;
      }
      ASSERT_TRUE(icon);
      EXPECT_EQ(icon->name, std::string(TargetWord(c)) + "_" + std::to_string(i));
      EXPECT_TRUE(icons.insert(icon.get()).second) << icon->name << " is shared";
    }
  }
  // The items counted under the holders are compared with the whole engine's count, so a ClothType
  // sitting anywhere else in the scene also fails.
  EXPECT_EQ(clothTypes, static_cast<int>(Engine::Get().FindComponents(typeid(ClothType)).size()));
  EXPECT_EQ(Holder(WardrobeCategory::Eye)->name, "Goggles");
  EXPECT_EQ(Holder(WardrobeCategory::Bg)->Parent()->name, "World");

  // The holders of the doll controller, and the look at load: base layer, her own hair and the first shoes.
  EXPECT_EQ(controller->Dress->GetGameObject(), Holder(WardrobeCategory::Dress));
  EXPECT_EQ(controller->Tops->GetGameObject(), Holder(WardrobeCategory::Top));
  EXPECT_EQ(controller->Bottom->GetGameObject(), Holder(WardrobeCategory::Bottom));
  EXPECT_EQ(controller->Hairs->GetGameObject(), Holder(WardrobeCategory::Hair));
  EXPECT_EQ(controller->Shoes->GetGameObject(), Holder(WardrobeCategory::Shoes));
  EXPECT_EQ(controller->Goggles->GetGameObject(), Holder(WardrobeCategory::Eye));
  EXPECT_EQ(controller->Bikini_Top->name, "Bikini_Top");
  EXPECT_EQ(controller->Bikini_Bottom->name, "Bikini_Bottom");
  EXPECT_TRUE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_TRUE(controller->Bikini_Bottom->IsActiveSelf());
  EXPECT_FALSE(controller->Dress->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(controller->Hairs->ItemList[0]->IsActiveSelf());
  EXPECT_TRUE(controller->Shoes->ItemList[0]->IsActiveSelf());
  EXPECT_EQ(doll->GetTransform()->localPosition, glm::vec3(5.56f, 0.17f, -8.795f));
}

// A skinned vertex names its bones by position in the renderer's bone list, so the order of that
// list matters as much as its content. The test first checks each garment's mesh against its
// authored list, then lets the garments run and checks that binding to the body left the list
// alone.
TEST_F(DressUpSceneTest, GarmentsBindToASubsetOfTheBodyBonesInBodyOrder) {
  GameObject* body = doll->FindChild("Body");
  ASSERT_NE(body, nullptr);
  auto* bodyMesh = body->GetComponent<SkinnedMeshRenderer>();
  std::vector<std::string> expected(std::begin(kDollBoneNames), std::end(kDollBoneNames));
  // The checks below use positions in this list, so a mismatch ends the test here. BoneNames
  // writes "<absent>" for an empty reference, so a missing bone shows up in the message instead of
  // crashing.
  ASSERT_EQ(BoneNames(bodyMesh), expected);
  ASSERT_TRUE(bodyMesh->sharedMesh);
  // Skinning pairs bone k with bind pose k, so the two lists must be equally long.
  EXPECT_EQ(bodyMesh->sharedMesh->bindPoses.size(), expected.size());
  EXPECT_EQ(bodyMesh->bones[0]->GetGameObject()->Parent()->name, "Armature");
  EXPECT_EQ(bodyMesh->bones[0]->GetGameObject()->Parent()->Parent(), doll)
      << "the skeleton hangs from the doll";
  for (const char* chain : {"Armature/Hips/Spine/Chest/Neck/Head",
                            "Armature/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
                            "Armature/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand",
                            "Armature/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot/LeftToes",
                            "Armature/Hips/RightUpperLeg/RightLowerLeg/RightFoot/RightToes"})
    EXPECT_NE(doll->FindChild(chain), nullptr) << chain;
  GameObject* head = doll->FindChild("Armature/Hips/Spine/Chest/Neck/Head");
  ASSERT_NE(head, nullptr);
  // The doll does not stand at height zero (her local y is 0.17), so joint heights are measured
  // from her own origin and not from the world's.
  const float headHeight = head->GetTransform()->Position().y - doll->GetTransform()->Position().y;
  EXPECT_GT(headHeight, 1.4f);
  EXPECT_LT(headHeight, 1.8f);

  auto* animator = doll->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_GT(animator->StateLength("Idle_Pose"), 0.0f);
  EXPECT_EQ(animator->CurrentState(), "Idle_Pose");
  EXPECT_EQ(animator->leftFootBone->Name(), "LeftFoot");
  EXPECT_EQ(animator->rightFootBone->Name(), "RightFoot");
  // A doll about 1.7 units tall: the head joint well above the hips, the feet near the floor.
  const float ground = doll->GetTransform()->Position().y;
  EXPECT_GT(doll->FindChild("Armature/Hips")->GetTransform()->Position().y - ground, 0.8f);
  EXPECT_LT(animator->leftFootBone->Position().y - ground, 0.25f);

  // For a name the body does not have, the search ends at the end of the list, so the result
  // equals expected.size(). The order check below uses that value to recognise a foreign bone.
  auto bodyIndex = [&](const std::string& name) {
    return std::find(expected.begin(), expected.end(), name) - expected.begin();
  };
  // Positions must rise strictly. Bones at body positions 0, 3, 7 pass; 0, 7, 3 fails on order and
  // 0, 3, 3 fails as a repeat. Gaps are fine, since a garment may use just some of the bones.
  auto inBodyOrder = [&](const std::vector<std::string>& names) {
    for (size_t k = 0; k < names.size(); ++k) {
      if (bodyIndex(names[k]) >= static_cast<long>(expected.size())) return false;
      if (k && bodyIndex(names[k - 1]) >= bodyIndex(names[k])) return false;
    }
    return true;
  };
  std::vector<GameObject*> garments{controller->Bikini_Top.get(), controller->Bikini_Bottom.get()};
  for (WardrobeCategory c : {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom,
                             WardrobeCategory::Hair, WardrobeCategory::Shoes, WardrobeCategory::Eye})
    for (int i = 0; i < Holder(c)->ChildCount(); ++i) garments.push_back(Holder(c)->Child(i));
  for (GameObject* item : garments) {
    auto* mesh = item->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(mesh, nullptr) << item->name;
    ASSERT_NE(item->GetComponent<CopyBones>(), nullptr);
    EXPECT_EQ(item->GetComponent<CopyBones>()->SourceObject.get(), body);
    // Authored against a subset of the body's bones in the body's order, with every vertex weight
    // naming a bone of that list.
    const auto authored = BoneNames(mesh);
    EXPECT_TRUE(inBodyOrder(authored)) << item->name;
    // Worn, so that its streams are made.
    item->Parent()->SetActive(true);
    if (auto* items = item->Parent()->GetComponent<ChangeItem>()) items->Change(item->SiblingIndex());
    item->SetActive(true);
    // A garment's mesh is made on background threads once it is worn. Finishing the queue here,
    // for each garment in turn, makes sharedMesh ready for the checks that follow.
    DollArtCache::Shared().FinishWaitingArt();
    ASSERT_TRUE(mesh->sharedMesh) << item->name;
    const Mesh& m = *mesh->sharedMesh;
    EXPECT_TRUE(m.IsSkinned()) << item->name;
    EXPECT_FALSE(m.indices.empty()) << item->name;
    EXPECT_EQ(m.bindPoses.size(), authored.size()) << item->name;
    // Each vertex has four bone slots, and a slot with zero weight has no effect, so its index is
    // ignored. The highest index in use must stay below the list's length: with 5 bones, 4 passes
    // and 5 fails.
    uint32_t highest = 0;
    for (size_t v = 0; v < m.boneIndices.size(); ++v)
      for (int k = 0; k < 4; ++k)
        if (m.boneWeights[v][k] > 0) highest = std::max(highest, m.boneIndices[v][k]);
    EXPECT_LT(highest, authored.size()) << item->name;
  }
  // Each garment binds when it first runs, keeping its list as it is (already body order).
  for (GameObject* item : garments) {
    auto* mesh = item->GetComponent<SkinnedMeshRenderer>();
    // The names are read again before the frame in which the garment binds, so that the list can
    // be compared before and after.
    const auto authored = BoneNames(mesh);
    GameObject* holder = item->Parent();
    holder->SetActive(true);
    if (auto* items = holder->GetComponent<ChangeItem>()) items->Change(item->SiblingIndex());
    item->SetActive(true);
    Frame();
    const auto bound = BoneNames(mesh);
    EXPECT_EQ(bound, authored) << item->name;
    // Equal names could still belong to a second skeleton. Comparing the pointers shows that the
    // garment is driven by the body's own bones and will move with her.
    for (size_t k = 0; k < bound.size(); ++k)
      EXPECT_EQ(mesh->bones[k].get(), bodyMesh->bones[static_cast<size_t>(bodyIndex(bound[k]))].get());
  }
}

// Each shoe brings a pair of root transforms that describe how the feet stand in it. The test
// checks where these roots hang, then wears the highest heel and follows its effect on the
// armature and the animated feet, and at last takes the shoes off.
TEST_F(DressUpSceneTest, ShoeIKFollowsTheWornShoe) {
  auto* ik = doll->GetComponent<ShoeIK>();
  auto* animator = doll->GetComponent<Animator>();
  ASSERT_NE(ik, nullptr);
  EXPECT_EQ(ik->Anim.get(), animator);
  EXPECT_EQ(ik->LeftFoot.get(), animator->leftFootBone.get());
  GameObject* shoes = Holder(WardrobeCategory::Shoes);
  GameObject* hips = doll->FindChild("Armature/Hips");
  for (int i = 0; i < shoes->ChildCount(); ++i) {
    auto* roots = shoes->Child(i)->GetComponent<ShoeFootRoots>();
    ASSERT_NE(roots, nullptr);
    // Each shoe's own pair, under the hips, so it turns with them.
    GameObject* pair = roots->LeftRoot->GetGameObject()->Parent();
    EXPECT_EQ(pair->name, shoes->Child(i)->name);
    // The chain is hips, one container, a pair named after the shoe, and then the left and right
    // roots. The extra level is why two Parent calls are needed to reach the hips.
    EXPECT_EQ(pair->Parent()->Parent(), hips);
    EXPECT_EQ(roots->RightRoot->GetGameObject()->Parent(), pair);
    EXPECT_EQ(roots->LeftRoot->Name(), "LeftShoeRoot");
    EXPECT_EQ(roots->RightRoot->Name(), "RightShoeRoot");
    // Each shoe lifts the armature and not the doll object, so a heel changes the height of the
    // skeleton while the doll's own placement in the scene stays as it was.
    EXPECT_EQ(roots->liftRoot.get(), doll->FindChild("Armature")->GetTransform());
  }
  // Shoe 0 is worn at load, so the solver already points at its roots before any shoe is chosen.
  EXPECT_EQ(ik->LeftShoeRoot.get(), shoes->Child(0)->GetComponent<ShoeFootRoots>()->LeftRoot.get());

  // The highest heel tilts the feet the most and lifts the doll; the animated feet take that tilt in
  // every pose and dance.
  int highest = 0;
  // Starting below zero lets a flat shoe with heel 0 be taken as the first candidate. The
  // comparison is strict, so a tie keeps the earlier shoe: heels 0, 0.08, 0.08 give index 1.
  float heel = -1;
  for (int i = 0; i < shoes->ChildCount(); ++i) {
    float h = catalogue.Items(WardrobeCategory::Shoes)[static_cast<size_t>(i)].look.heel;
    if (h > heel) heel = h, highest = i;
  }
  // If the catalogue held flat shoes only, the lift and tilt checks below would have nothing to
  // measure, so the test stops here.
  ASSERT_GT(heel, 0.05f);
  controller->Change_Shoes(highest);
  Frame();
  auto* roots = shoes->Child(highest)->GetComponent<ShoeFootRoots>();
  EXPECT_EQ(ik->RightShoeRoot.get(), roots->RightRoot.get());
  EXPECT_GT(roots->heelLift, 0.02f);
  EXPECT_FLOAT_EQ(doll->FindChild("Armature")->GetTransform()->localPosition.y, roots->heelLift);
  // Toes down: the foot's forward axis points below the horizon.
  EXPECT_LT((roots->LeftRoot->Rotation() * glm::vec3(0, 0, 1)).y, -0.2f);
  for (const char* state : {"Idle_Pose", "Pose_Twirl", "Dance_Spin"}) {
    animator->Play(state);
    for (float t : {0.1f, 0.7f}) {
      // No frame runs between this call and the comparison, so the tilt has to be in place by the
      // time Animate returns. A correction applied in some later update would fail here.
      animator->Animate(t);
      for (auto [foot, root] : {std::pair{ik->LeftFoot.get(), roots->LeftRoot.get()},
                                std::pair{ik->RightFoot.get(), roots->RightRoot.get()}}) {
        EXPECT_TRUE(SameRotation(foot->Rotation(), root->Rotation(), 1e-4f))
            << state << " at " << t << " " << foot->Name();
      }
    }
  }
  // Hiding the whole holder is what makes her barefoot. The roots must be dropped and the armature
  // lowered at once, as no frame passes before the checks.
  shoes->SetActive(false);
  EXPECT_FALSE(ik->LeftShoeRoot) << "barefoot";
  EXPECT_EQ(doll->FindChild("Armature")->GetTransform()->localPosition.y, 0.0f) << "standing flat";
}

// The level list and the manager's assets are walked side by side by the same positions: 8
// categories of 10 levels with 4 targets each, 320 icons in all. The sizes are asserted first
// because the loops index by these fixed numbers.
TEST_F(DressUpSceneTest, EveryLevelAsksForTheIconsOfItsTargetItems) {
  ClothManager* manager = ClothManager::inst.get();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->allClothAssets.size(), 8u);
  for (size_t n = 0; n < 8; ++n) {
    const AllClothAsset& asset = manager->allClothAssets[n];
    EXPECT_EQ(asset.Name, levels.categories[n].name);
    ASSERT_EQ(asset.clothBundles.size(), 10u);
    for (size_t m = 0; m < 10; ++m) {
      const ClothBundle& bundle = asset.clothBundles[m];
      const LevelEntry& level = levels.categories[n].levels[m];
      EXPECT_EQ(bundle.Coin, level.coin);
      EXPECT_EQ(bundle.Diamond, level.diamond);
      ASSERT_EQ(bundle.Item.size(), 4u);
      // The flags gather over the four targets of one level. A dress takes the place of a top and
      // bottom on the doll, so a level asking for both could not be dressed in full.
      bool dress = false, topOrBottom = false;
      for (size_t s = 0; s < 4; ++s) {
        const LevelTarget& t = level.targets[s];
        GameObject* item = Holder(t.category)->Child(t.index);
        ASSERT_NE(item, nullptr);
        // The icon is reached through ClothType, so targets must come from categories whose items
        // carry that component. A target whose item has just an ItemIcon would leave a null
        // pointer here.
        EXPECT_EQ(bundle.Item[s], item->GetComponent<ClothType>()->sprite_icon)
            << "the very icon of the item";
        EXPECT_EQ(bundle.Item[s]->name.substr(0, bundle.Item[s]->name.find('_')), TargetWord(t.category));
        dress |= t.category == WardrobeCategory::Dress;
        topOrBottom |= t.category == WardrobeCategory::Top || t.category == WardrobeCategory::Bottom;
      }
      EXPECT_FALSE(dress && topOrBottom);
    }
  }
  // The level of the record: PlayerData's indexes.
  PlayerData::CurrentCatIndex = 3;
  PlayerData::CurentPairIndex = 4;
  EXPECT_EQ(manager->CurrentBundle(), &manager->allClothAssets[3].clothBundles[4]);
  // The levels of a category run from 0 to 9, so 10 is the first index past the end. CurrentBundle
  // must answer null there and not read beyond the list.
  PlayerData::CurentPairIndex = 10;
  EXPECT_EQ(manager->CurrentBundle(), nullptr);
}

TEST_F(DressUpSceneTest, ThePopupIconListsAreTheItemIcons) {
  ArrayManager* arrays = ArrayManager::Instance.get();
  ASSERT_NE(arrays, nullptr);
  const std::pair<const std::vector<SpritePtr>*, WardrobeCategory> lists[] = {
      {&arrays->dressArray, WardrobeCategory::Dress},   {&arrays->topArray, WardrobeCategory::Top},
      {&arrays->bottomArray, WardrobeCategory::Bottom}, {&arrays->hairArray, WardrobeCategory::Hair},
      {&arrays->shoesArray, WardrobeCategory::Shoes},   {&arrays->eyeArray, WardrobeCategory::Eye},
      {&arrays->bgArray, WardrobeCategory::Bg}};
  for (auto& [list, c] : lists) {
    GameObject* holder = Holder(c);
    // The lists are read by the same index as the holder's children, so a length mismatch stops
    // the test before the element checks.
    ASSERT_EQ(static_cast<int>(list->size()), holder->ChildCount()) << CategoryWord(c);
    for (int i = 0; i < holder->ChildCount(); ++i) {
      GameObject* item = holder->Child(i);
      SpritePtr icon = item->GetComponent<ClothType>() ? item->GetComponent<ClothType>()->sprite_icon
                                                       : item->GetComponent<ItemIcon>()->sprite_icon;
      EXPECT_EQ((*list)[static_cast<size_t>(i)], icon);
    }
  }
  // The icon lists outlive their scene. The test of a second load depends on this when it expects
  // the same ArrayManager afterwards.
  EXPECT_TRUE(Engine::Get().IsPersistent(arrays->GetGameObject()));
}

TEST_F(DressUpSceneTest, TheDrawerHasAPanelPerCategoryWithAButtonAndTagPerItem) {
  GameObject* play = PlayPanel();
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->IsActiveSelf()) << "hidden at load";
  // The panel is hidden at load, so it is shown and given a frame before the tool bar's lists are
  // examined.
  play->SetActive(true);
  Frame();
  auto* tools = BottomToolSelection::Instance.get();
  ASSERT_NE(tools, nullptr);
  ASSERT_EQ(tools->InventoryPanelSelection.size(), static_cast<size_t>(kWardrobeCategoryCount));
  ASSERT_EQ(tools->InventoryPanelScroll.size(), static_cast<size_t>(kWardrobeCategoryCount));
  // Panel 1 is the one open at load, so the side scrollbar has to be that panel's scrollbar and
  // not the first in the list.
  EXPECT_EQ(tools->scrollbarSidePanel.get(), tools->InventoryPanelScroll[1].get());
  // d is a position in the drawer, not a category value; kDrawerCategories translates between
  // them. Position 4 is Shoes, for example, and position 6 is Hair.
  for (int d = 0; d < kWardrobeCategoryCount; ++d) {
    const WardrobeCategory c = kDrawerCategories[d];
    GameObject* panel = tools->InventoryPanelSelection[static_cast<size_t>(d)].get();
    EXPECT_EQ(panel->name, "Inventory_" + std::string(CategoryWord(c)));
    EXPECT_EQ(panel->IsActiveSelf(), d == 1);
    GameObject* content = panel->FindChild("Items/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->ChildCount(), catalogue.ItemCount(c));
    for (int i = 0; i < content->ChildCount(); ++i) {
      GameObject* button = content->Child(i);
      ASSERT_NE(button->GetComponent<Button>(), nullptr);
      // The category's shop takes the tap: the item goes on the doll, then the interstitial pacing.
      const auto& calls = button->GetComponent<Button>()->onClick;
      // The order of the two calls matters as well as their number, and the labels below check
      // both.
      ASSERT_EQ(calls.size(), 2u);
      const std::string word(CategoryWord(c));
      EXPECT_EQ(calls[0].label, word + "SetPrice.Unlock" + word);
      EXPECT_EQ(calls[1].label, word + "SetPrice.showAds");
      EXPECT_EQ(button->GetComponent<Image>()->sprite->name,
                std::string(TargetWord(c)) + "_" + std::to_string(i));
      GameObject* tag = button->FindChild("PriceTag");
      ASSERT_NE(tag, nullptr);
      // The tag's parts are found by position: the image is child 0 and the text is child 1.
      // Swapping them would break this lookup.
      EXPECT_NE(tag->Child(0)->GetComponent<Image>(), nullptr);
      EXPECT_NE(tag->Child(1)->GetComponent<Text>(), nullptr);
    }
  }
  // The category indexes the tool bar and the judge rely on.
  EXPECT_EQ(kDrawerCategories[0], WardrobeCategory::Dress);
  EXPECT_EQ(kDrawerCategories[4], WardrobeCategory::Shoes);
  EXPECT_EQ(kDrawerCategories[6], WardrobeCategory::Hair);
  EXPECT_EQ(kDrawerCategories[7], WardrobeCategory::Eye);

  auto* prices = Engine::Get().FindComponents(typeid(DollClothChanger))[0];
  EXPECT_EQ(static_cast<DollClothChanger*>(prices)->Dress_Price.size(),
            static_cast<size_t>(catalogue.ItemCount(WardrobeCategory::Dress)));
}

// The taps go through the real buttons, and the feedback's itemsOn count runs along with them: it
// must rise when something new goes on, not with each tap. It ends at 4 after five item taps.
TEST_F(DressUpSceneTest, TappingTheDrawerPutsItemsOnTheDoll) {
  PlayPanel()->SetActive(true);
  Frame();
  auto* tools = BottomToolSelection::Instance.get();
  auto content = [&](int d) {
    return tools->InventoryPanelSelection[static_cast<size_t>(d)]->FindChild("Items/Content");
  };
  auto* feedback = doll->GetComponent<ItemOnFeedback>();
  ASSERT_NE(feedback, nullptr);
  ASSERT_NE(feedback->sparkle, nullptr);
  content(1)->Child(2)->GetComponent<Button>()->Click();  // Top 2
  EXPECT_TRUE(controller->Tops->ItemList[2]->IsActiveSelf());
  // A top replaces just the upper half of the base layer, so the lower half has to stay visible
  // until a bottom or a dress covers it.
  EXPECT_TRUE(controller->Bikini_Bottom->IsActiveSelf());
  Frame();
  EXPECT_EQ(feedback->itemsOn, 1) << "an item going on pops and sparkles";
  EXPECT_TRUE(feedback->sparkle->IsPlaying());
  content(1)->Child(2)->GetComponent<Button>()->Click();  // the same top again: nothing new went on
  Frame();
  EXPECT_EQ(feedback->itemsOn, 1);

  GameObject* row = PlayPanel()->FindChild("Drawer/CategoryRow/Content/DressupTools");
  row->FindChild("Tool_Dress")->GetComponent<Button>()->Click();
  Run(0.5);
  EXPECT_EQ(tools->itemIndex, 0);
  EXPECT_TRUE(tools->InventoryPanelSelection[0]->IsActiveSelf());
  EXPECT_FALSE(tools->InventoryPanelSelection[1]->IsActiveSelf());
  // An inventory panel opens at its near end, which is 1.0 on its scrollbar.
  EXPECT_EQ(tools->InventoryPanelScroll[0]->Value(), 1.0f);
  content(0)->Child(4)->GetComponent<Button>()->Click();
  EXPECT_TRUE(controller->Dress->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(controller->Dress->ItemList[4]->IsActiveSelf());
  // The dress switches off the Tops holder as a whole, so the top chosen earlier disappears
  // whatever its own active flag says.
  EXPECT_FALSE(controller->Tops->GetGameObject()->IsActiveSelf());

  // The accessory and background drawers switch their own holders.
  tools->ToolSelection(3);
  Frame();
  content(3)->Child(1)->GetComponent<Button>()->Click();  // Bag 1
  EXPECT_TRUE(Holder(WardrobeCategory::Bag)->Child(1)->IsActiveSelf());
  tools->ToolSelection(5);
  Run(0.5);                                               // the opening glide ends
  content(5)->Child(2)->GetComponent<Button>()->Click();  // Bg 2
  EXPECT_TRUE(Holder(WardrobeCategory::Bg)->Child(2)->IsActiveSelf());
  // Backgrounds replace one another within their holder, so showing number 2 has to hide number 0.
  EXPECT_FALSE(Holder(WardrobeCategory::Bg)->Child(0)->IsActiveSelf());

  // The arrows glide the open panel (its right arrow towards the far end, 0.0) and the category row.
  PlayPanel()->FindChild("Drawer/InventoryRight")->GetComponent<Button>()->Click();
  PlayPanel()->FindChild("Drawer/CategoryRight")->GetComponent<Button>()->Click();
  // Both glides run at the same time, and one second is enough for each to reach its end.
  Run(1.0);
  EXPECT_EQ(feedback->itemsOn, 4) << "top, dress, bag and background went on";
  // The two scrollbars run in opposite directions: the right arrow takes an inventory panel to 0.0
  // but the category row to 1.0. Index 5 is the panel opened by the last ToolSelection call.
  EXPECT_EQ(tools->InventoryPanelScroll[5]->Value(), 0.0f);
  EXPECT_EQ(tools->menuScrollBar->Value(), 1.0f);
}

TEST_F(DressUpSceneTest, TheCountersShowTheWalletsAndThePanelsStartHidden) {
  auto* live = static_cast<LiveCoinManager*>(Engine::Get().FindComponents(typeid(LiveCoinManager))[0]);
  // The labels are compared after a frame, which gives the counters time to take in the wallets'
  // balances.
  Frame();
  for (const Ref<Text>* coin :
       {&live->Home_Coin, &live->Level_Coin, &live->Play_Coin, &live->Ready_Coin, &live->Submit_coin})
    EXPECT_EQ((*coin)->text, "500");
  for (const Ref<Text>* diamond : {&live->Home_Diamond, &live->Level_Diamond, &live->Play_Diamond,
                                   &live->Ready_Diamond, &live->Submit_Diamond})
    EXPECT_EQ((*diamond)->text, "20");
  EXPECT_EQ(live->Submit_coin->Name(), "Submit_coin");
  EXPECT_TRUE(Engine::Get().IsPersistent(CoinManager::Instance->GetGameObject()));
  GameObject* screens = Engine::Get().FindRoot("Canvas")->FindChild("Screens");
  // Each screen took in its counters: the home screen, the level map, the ready and the result panels.
  for (const char* screen : {"HomeScreen", "LevelPanel", "ReadyPanel", "SubmitPanel"}) {
    GameObject* panel = screens->FindChild(screen);
    ASSERT_NE(panel, nullptr) << screen;
    EXPECT_FALSE(panel->IsActiveSelf()) << screen;
  }
  for (const char* counters : {"HomeScreen/HomeCounters", "LevelPanel/LevelCounters",
                               "ReadyPanel/ReadyCounters", "SubmitPanel/SubmitCounters"})
    EXPECT_NE(screens->FindChild(counters), nullptr) << counters;
  EXPECT_FALSE(DollSelection::Instance->DollSelectPenal->IsActiveSelf());
  DollSelection::Instance->PlayButtton();
  EXPECT_TRUE(DollSelection::Instance->DollSelectPenal->IsActiveSelf());
  // Picking a doll leaves the choice open; in the next test it is the GoOnButton that closes it.
  DollSelection::Instance->dollSelecion();
  EXPECT_TRUE(DollSelection::Instance->DollSelectPenal->IsActiveSelf());
}

// The game loop leads from the doll choice: going on opens the level map only, and the play panel is left
// by its exit popup (its control and the back key), never straight to the home screen.
TEST_F(DressUpSceneTest, TheDollChoiceGoesOnToTheLevelMapAndThePlayPanelHasNoShortcutHome) {
  GameObject* screens = Engine::Get().FindRoot("Canvas")->FindChild("Screens");
  GameObject* choice = DollSelection::Instance->DollSelectPenal.get();
  GameObject* map = screens->FindChild("LevelPanel");
  GameObject* home = screens->FindChild("HomeScreen");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(PlayPanel()->FindChild("HomeButton"), nullptr);

  DollSelection::Instance->PlayButtton();
  Button* goOn = choice->FindChild("GoOnButton")->GetComponent<Button>();
  // The exact count guards the flow: a further listener could open a second screen beside the
  // level map.
  ASSERT_EQ(goOn->onClick.size(), 2u) << "one way on, and the click";
  goOn->Click();
  EXPECT_FALSE(choice->IsActiveSelf());
  EXPECT_TRUE(map->IsActiveSelf());
  EXPECT_FALSE(PlayPanel()->IsActiveSelf());
  EXPECT_FALSE(home->IsActiveSelf());

  // The map is closed and the play panel opened by hand, so the back key is tried on the play
  // panel without playing through a level choice.
  map->SetActive(false);
  PlayPanel()->SetActive(true);
  BackControl::Instance->GoBack();
  EXPECT_TRUE(PlayPanel()->IsActiveSelf()) << "the back key asks first";
  EXPECT_TRUE(PlayPanel()->FindChild("ExitPop")->IsActiveSelf());
  EXPECT_FALSE(home->IsActiveSelf());
}

// Wallets and icon lists persist across loads, while the counters and level data belong to the
// scene and are built anew. The test loads the same scene twice and checks both kinds.
TEST_F(DressUpSceneTest, ASecondLoadOfTheSceneKeepsTheFirstWalletsAndIconLists) {
  // The changed balance tells a surviving wallet from a new one: 500 + 75 = 575, where a fresh
  // wallet would show 500.
  CoinManager::Instance->AddCoins(75);
  CoinManager* coins = CoinManager::Instance.get();
  ArrayManager* arrays = ArrayManager::Instance.get();
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Frame();
  Frame();
  EXPECT_EQ(CoinManager::Instance.get(), coins);
  EXPECT_EQ(CoinManager::Instance->Coins(), 575);
  EXPECT_EQ(ArrayManager::Instance.get(), arrays);
  // A reloaded scene must not leave a second wallet beside the first, or coins could be added to
  // one and shown from the other.
  EXPECT_EQ(Engine::Get().FindComponents(typeid(CoinManager)).size(), 1u);
  // The counters are looked up again after the load, because those of the first scene went away
  // with it.
  auto* live = static_cast<LiveCoinManager*>(Engine::Get().FindComponents(typeid(LiveCoinManager))[0]);
  EXPECT_EQ(live->Play_Coin->text, "575") << "the new scene's counters show the surviving wallet";
  EXPECT_TRUE(ClothManager::inst) << "the new scene's level data";
  EXPECT_TRUE(ClothManager::inst->allClothAssets[0].clothBundles[0].Item[0]);
}

// Without content the scene must come up with its controllers in place and their lists empty, and
// say in the log what it could not read. The missing folder has to be installed after the relaunch
// and before the load, since the scene reads its content while it is being built.
TEST_F(DressUpSceneTest, MissingContentIsLoggedAndTheSceneStillBuilds) {
  Relaunch();
  InstallHeadlessHooks();
  Settings settings;
  settings.contentDir = testing::TempDir() + "/no-such-content";
  Settings::Install(settings);
  Engine::Get().SetScenes({DressUpSceneDef()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Run(0.2);
  EXPECT_TRUE(
      LogContains("Dress-up scene: the doll has no wardrobe items: cannot read the wardrobe catalogue"));
  EXPECT_TRUE(LogContains("Dress-up scene: levels without target icons: cannot read the level list"));
  GameObject* world = Engine::Get().FindRoot("World");
  ASSERT_NE(world, nullptr);
  auto* fmc = world->FindChild("Doll")->GetComponent<FemaleModalController>();
  ASSERT_NE(fmc, nullptr);
  // Asking for item 0 of an empty list must not index into it.
  fmc->Change_Tops(0);  // an empty holder: shown, nothing inside
  EXPECT_TRUE(fmc->Tops->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(ClothManager::inst);
  EXPECT_TRUE(ClothManager::inst->allClothAssets.empty());
  EXPECT_TRUE(CoinManager::Instance);
  // The settings are shared by the whole process, so the missing folder must not stay installed
  // for the next test.
  Settings::Reset();
}

// The doll, her holders and the doll choice all come from the catalogue of the installed content folder,
// read once for the scene.
TEST_F(DressUpSceneTest, EveryPartOfTheSceneReadsTheInstalledCatalogue) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "velvetine_renamed_content";
  // A folder left by an interrupted run has to go first, because the recursive copy does not
  // overwrite and would throw on a file that already exists.
  fs::remove_all(dir);
  fs::copy(Settings::Current().contentDir, dir, fs::copy_options::recursive);
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(dir / "wardrobe.json"));
  // Just two names are changed, at positions the checks below can find again: doll 1 appears as
  // Doll1 in the choice, and item 2 of category 0 is the third child of the Dress holder.
  doc["dolls"][1]["name"] = "Marigold";
  doc["categories"][0]["items"][2]["name"] = "Marigold gown";
  // The stream is a temporary that closes at the end of this statement, so the new text is fully
  // written before the scene reads the file.
  std::ofstream(dir / "wardrobe.json", std::ios::trunc) << doc.dump();

  Relaunch();
  InstallHeadlessHooks();
  // The current settings are copied and just the content folder replaced, so the other values stay
  // as they were.
  Settings settings = Settings::Current();
  settings.contentDir = dir.string();
  Settings::Install(settings);
  Engine::Get().SetScenes({DressUpSceneDef()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Frame();
  const ArtCatalogue& installed = DollArtCache::Shared().Catalogue();
  // The addresses are compared, not the contents: the shared cache must be the one for this very
  // file, and a second catalogue parsed from the same text would fail.
  EXPECT_EQ(&installed, &DollArtCache::ForCatalogue(dir.string() + "/wardrobe.json").Catalogue());
  EXPECT_EQ(installed.dolls[1].name, "Marigold");

  GameObject* nameLabel = DollSelection::Instance->DollSelectPenal->FindChild("Doll1/Name");
  ASSERT_NE(nameLabel, nullptr);
  EXPECT_EQ(nameLabel->GetComponent<Text>()->text, "Marigold");
  GameObject* dresses = Engine::Get().FindRoot("World")->FindChild("Doll/Dress");
  ASSERT_NE(dresses, nullptr);
  ASSERT_GT(dresses->ChildCount(), 2);
  EXPECT_EQ(dresses->Child(2)->name, "Marigold gown");
  // The settings go back before the folder is deleted, so they never name a folder that is gone.
  Settings::Reset();
  fs::remove_all(dir);
}

// The wardrobe's scenario scripts, run in-process on the scene (the game binary runs them too once the
// scene is among the game's scenes).
TEST_F(DressUpSceneTest, TheWardrobeScenarioScriptsPass) {
  // One app serves all three scripts, but each relaunch is followed by a new InstallHooks call
  // before the scene loads.
  HeadlessApp app(HeadlessServices{&Dev(), &web_, &audio_});
  const std::string dir = std::string(VELVETINE_SOURCE_DIR) + "/tests/scenarios/";
  int scripts = 0;
  for (const char* name : {"wardrobe_put_on.vts", "wardrobe_wallets.vts", "wardrobe_drawer.vts"}) {
    Relaunch();
    // Emptying the preferences also drops the "MainTutorail" flag written in SetUp and whatever
    // the previous script saved, so the scripts do not depend on their order.
    Prefs() = MemoryPreferences();
    app.InstallHooks();
    EventSystem::Reset();
    Engine::Get().SetScenes({DressUpSceneDef()});
    ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
    std::ifstream in(dir + name);
    // A script that cannot be opened must fail here, since an unreadable stream could otherwise
    // pass for a script with no steps.
    ASSERT_TRUE(in) << dir + name;
    std::ostringstream out;
    // RunScript returns 0 when the script passes. Its output is collected in a string and printed
    // just on failure, beside the script's name.
    EXPECT_EQ(app.RunScript(in, out, 0), 0) << name << ":\n" << out.str();
    ++scripts;
  }
  EXPECT_EQ(scripts, 3);
}

}  // namespace
