// The doll of the real dress-up scene carries the generated art: meshes and materials on every item, the
// accessories on their bones, the backgrounds filling the camera's view, the camera framing her at both
// placements, her poses and dances, the celebration effects, and the same art and icon objects across
// scene loads. Also shows what CopyBones does to a garment authored out of the body's bone order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "art/doll_art_cache.h"
#include "art/doll_clips.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "scenes/doll_section.h"
#include "scenes/dress_up_fixture.h"
#include "state/player_data.h"
#include "wardrobe/accessory_mount.h"
#include "wardrobe/change_item.h"
#include "wardrobe/cloth_type.h"
#include "wardrobe/copy_bones.h"
#include "wardrobe/item_icon.h"
#include "wardrobe/item_icons.h"
#include "wardrobe/shoe_foot_roots.h"

namespace {

using DollArtTest = DressUpSceneTest;

// Where a world point lands in the camera's 9:16 view (x, y in -1..1 inside the view; z the depth).
glm::vec3 Project(const Camera& camera, const glm::vec3& world) {
  glm::vec4 clip = camera.Projection(9.0f / 16.0f) * camera.View() * glm::vec4(world, 1);
  return glm::vec3(clip) / clip.w;
}

// The skinned positions of a mesh drawn by `renderer` with its current bone list.
std::vector<glm::vec3> Skin(const SkinnedMeshRenderer& renderer) {
  const Mesh& m = *renderer.sharedMesh;
  std::vector<glm::mat4> palette;
  for (size_t b = 0; b < renderer.bones.size(); ++b)
    palette.push_back(renderer.bones[b]->LocalToWorldMatrix() * m.bindPoses[b]);
  std::vector<glm::vec3> out;
  for (size_t v = 0; v < m.positions.size(); ++v) {
    glm::mat4 skin(0);
    for (int k = 0; k < 4; ++k)
      if (m.boneWeights[v][k] > 0) skin += palette.at(m.boneIndices[v][k]) * m.boneWeights[v][k];
    out.push_back(glm::vec3(skin * glm::vec4(m.positions[v], 1)));
  }
  return out;
}

float LargestDistance(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  float d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, glm::distance(a[i], b[i]));
  return d;
}

TEST_F(DollArtTest, TheAnimatorKnowsEveryPoseAndDanceAndStartsIdle) {
  auto* animator = doll->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  const std::vector<AnimationClip> clips = GenerateDollClips();
  ASSERT_EQ(clips.size(), 7u);
  EXPECT_EQ(animator->states.size(), clips.size());
  for (const AnimationClip& clip : clips) {
    EXPECT_FLOAT_EQ(animator->StateLength(clip.name), clip.length) << clip.name;
    EXPECT_GT(clip.length, 0.5f) << clip.name;
    // The animator plays the cache's clip object, the one the dance floor's clip list will hold.
    EXPECT_EQ(animator->states.at(clip.name), DollArtCache::Shared().Clip(clip.name)) << clip.name;
  }
  for (const std::string& name : DollPoseNames()) EXPECT_TRUE(animator->states.count(name)) << name;
  for (const std::string& name : DollDanceNames()) EXPECT_TRUE(animator->states.count(name)) << name;
  EXPECT_EQ(animator->CurrentState(), "Idle_Pose");
  // The idle pose moves the skeleton, and the dances move it further.
  Transform* hand = animator->boneMap.at("RightHand").get();
  const glm::vec3 rest = hand->Position();
  Run(1.0);
  EXPECT_GT(glm::distance(hand->Position(), rest), 1e-4f);
  animator->Play("Pose_Wave");
  Run(0.6);
  EXPECT_GT(glm::distance(hand->Position(), rest), 0.05f);
  EXPECT_FALSE(LogContains("has no state"));
}

TEST_F(DollArtTest, EveryItemHasItsMeshAndAPlainMaterial) {
  DollArtCache& art = DollArtCache::Shared();
  for (WardrobeCategory c : kWardrobeCategories) {
    GameObject* holder = Holder(c);
    holder->SetActive(true);
    for (int i = 0; i < holder->ChildCount(); ++i) {
      GameObject* item = holder->Child(i);
      SCOPED_TRACE(item->name);
      holder->GetComponent<ChangeItem>()->Change(i);  // worn, so its art is made
      art.FinishWaitingArt();
      // Hair item 0 is her own hair, the chosen doll's.
      const MeshPtr expected = c == WardrobeCategory::Hair && i == 0
                                   ? art.Doll(PlayerData::Selected_Doll).defaultHair
                                   : art.ItemMesh(c, i);
      ASSERT_TRUE(expected);
      MaterialPtr material;
      if (HasHolder(c)) {
        auto* renderer = item->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMesh, expected);
        material = renderer->sharedMaterial;
      } else if (c == WardrobeCategory::Bg) {
        auto* renderer = item->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, expected);
        EXPECT_TRUE(renderer->mesh->HasTexture());
        material = renderer->sharedMaterial;
      } else {
        auto* mount = item->GetComponent<AccessoryMount>();
        ASSERT_NE(mount, nullptr);
        ASSERT_TRUE(mount->mountedMesh);
        auto* renderer = mount->mountedMesh->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->mesh, expected);
        material = renderer->sharedMaterial;
      }
      ASSERT_TRUE(material);
      EXPECT_EQ(material->GetColor("_Color"), Color::White());
      EXPECT_EQ(material->GetColor("_EmissionColor"), Color::Black());
      EXPECT_EQ(material->name, item->name);
      // See-through lenses carry their opacity in their vertex colours, for the renderer to blend them.
      if (c == WardrobeCategory::Eye) {
        EXPECT_TRUE(std::any_of(expected->colors.begin(), expected->colors.end(),
                                [](const glm::vec4& v) { return v.a < 0.9f; }));
      }
    }
  }
  // The doll's own meshes: her body in the chosen doll's colours and the base layer.
  const DollMeshes& meshes = art.Doll(PlayerData::Selected_Doll);
  EXPECT_EQ(doll->FindChild("Body")->GetComponent<SkinnedMeshRenderer>()->sharedMesh, meshes.body);
  EXPECT_EQ(controller->Bikini_Top->GetComponent<SkinnedMeshRenderer>()->sharedMesh, meshes.bikiniTop);
  EXPECT_EQ(controller->Bikini_Bottom->GetComponent<SkinnedMeshRenderer>()->sharedMesh, meshes.bikiniBottom);
}

// Items nobody wears keep only what the scene is built from: an item put on is worn at once, its meshes
// and pictures made on a background thread and put in a frame or so later; they are let go a frame after
// it comes off (once nothing stands in for it), and taking it off and on again within a frame keeps them.
TEST_F(DollArtTest, AnItemHasItsArtWhileWornAndLetsGoOfItAFrameAfterItComesOff) {
  DollArtCache& art = DollArtCache::Shared();
  auto dressMesh = [&](int i) -> const Mesh* {
    return Holder(WardrobeCategory::Dress)->Child(i)->GetComponent<SkinnedMeshRenderer>()->sharedMesh.get();
  };
  // At load she wears her own hair, the first shoes and the first background.
  WaitForArt();
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Shoes, 0));
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Bg, 0));
  for (WardrobeCategory c : kWardrobeCategories)
    for (int i = 1; i < Holder(c)->ChildCount(); ++i) EXPECT_FALSE(art.HasItemArt(c, i)) << ArtIconName(c, i);

  controller->Change_Dress(3);
  EXPECT_TRUE(Holder(WardrobeCategory::Dress)->Child(3)->IsActiveInHierarchy()) << "worn at once";
  EXPECT_TRUE(art.IsWaitingForArt(WardrobeCategory::Dress, 3));
  EXPECT_TRUE(dressMesh(3)->positions.empty());
  // Made away from the frame: frames go by until it is put in.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (art.IsWaitingForArt(WardrobeCategory::Dress, 3) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
  }
  ASSERT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 3));
  EXPECT_FALSE(dressMesh(3)->positions.empty());
  EXPECT_EQ(dressMesh(3), art.ItemMesh(WardrobeCategory::Dress, 3).get());
  const uint64_t version = dressMesh(3)->version;
  controller->Change_Dress(3);  // the same dress again: off and on within the call
  Frame();
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 3));
  EXPECT_EQ(dressMesh(3)->version, version) << "not made again";

  controller->Change_Dress(4);
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 3)) << "drawn until dress 4 can be";
  WaitForArt();
  Frame();
  EXPECT_FALSE(art.HasItemArt(WardrobeCategory::Dress, 3));
  EXPECT_TRUE(dressMesh(3)->positions.empty());
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 4));
  // A top hides the dress holder: the dress inside it is no longer seen.
  controller->Change_Tops(2);
  WaitForArt();
  Frame();
  EXPECT_FALSE(art.HasItemArt(WardrobeCategory::Dress, 4));
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Top, 2));
  // A background changes the same way.
  GameObject* backgrounds = Holder(WardrobeCategory::Bg);
  backgrounds->GetComponent<ChangeItem>()->Change(5);
  WaitForArt();
  EXPECT_TRUE(art.ItemMesh(WardrobeCategory::Bg, 5)->HasTexture());
  Frame();
  EXPECT_FALSE(art.HasItemArt(WardrobeCategory::Bg, 0));
}

TEST_F(DollArtTest, ArtMadeAheadIsWhatTheFirstHoldFindsAndGoesWithTheLastLetGo) {
  DollArtCache& art = DollArtCache::Shared();
  ASSERT_FALSE(art.HasItemArt(WardrobeCategory::Dress, 6));
  art.MakeItemArtAhead(WardrobeCategory::Dress, 6);
  EXPECT_TRUE(art.HasItemArt(WardrobeCategory::Dress, 6));
  const uint64_t version = art.ItemMesh(WardrobeCategory::Dress, 6)->version;
  controller->Change_Dress(6);
  EXPECT_FALSE(art.IsWaitingForArt(WardrobeCategory::Dress, 6));
  EXPECT_EQ(art.ItemMesh(WardrobeCategory::Dress, 6)->version, version) << "made again when put on";
  controller->Change_Dress(2);
  WaitForArt();
  Frame();
  EXPECT_FALSE(art.HasItemArt(WardrobeCategory::Dress, 6));
  // Outside the catalogue: nothing to make.
  art.MakeItemArtAhead(WardrobeCategory::Dress, 10000);
  art.MakeItemArtAhead(WardrobeCategory::Bg, -1);
}

TEST_F(DollArtTest, AccessoriesHangFromTheirBonesAndShowWithTheirItems) {
  DollArtCache& art = DollArtCache::Shared();
  for (WardrobeCategory c : {WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace}) {
    GameObject* holder = Holder(c);
    ASSERT_GT(holder->ChildCount(), 1);
    for (int i = 0; i < holder->ChildCount(); ++i) {
      GameObject* mesh = holder->Child(i)->GetComponent<AccessoryMount>()->mountedMesh.get();
      const AccessoryArt* accessory = art.Accessory(c, i);
      ASSERT_NE(accessory, nullptr);
      EXPECT_EQ(mesh->Parent()->name, accessory->boneName);
      EXPECT_NE(doll->GetComponent<Animator>()->boneMap.at(accessory->boneName).get(), nullptr);
      EXPECT_EQ(mesh->GetTransform()->localPosition, glm::vec3(0));
      EXPECT_EQ(mesh->GetTransform()->localRotation, glm::quat(1, 0, 0, 0));
      EXPECT_FALSE(mesh->IsActiveSelf()) << "nothing worn at load";
    }
    // Shown with its item, hidden with it and with the holder.
    holder->GetComponent<ChangeItem>()->Change(1);
    GameObject* worn = holder->Child(1)->GetComponent<AccessoryMount>()->mountedMesh.get();
    GameObject* other = holder->Child(0)->GetComponent<AccessoryMount>()->mountedMesh.get();
    EXPECT_TRUE(worn->IsActiveInHierarchy());
    EXPECT_FALSE(other->IsActiveInHierarchy());
    holder->SetActive(false);
    EXPECT_FALSE(worn->IsActiveInHierarchy());
    holder->SetActive(true);
    EXPECT_TRUE(worn->IsActiveInHierarchy());
  }
}

TEST_F(DollArtTest, TheCameraFramesTheDollHeadToToeAtBothPlacementsAboveTheDrawerWhilePlaying) {
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetGameObject()->Parent(), Engine::Get().FindRoot("World"));
  // Her tallest outline (hair on the highest heel) and her feet, as boxes in model space.
  DollArtCache& art = DollArtCache::Shared();
  glm::vec3 lo(1e9f), hi(-1e9f);
  auto grow = [&](const Mesh& m) {
    for (const glm::vec3& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  };
  grow(*art.Doll(0).body);
  for (int i = 0; i < static_cast<int>(art.Wardrobe().hairs.size()); ++i) {
    art.Hold(WardrobeCategory::Hair, i);
    grow(art.Garment(WardrobeCategory::Hair, i)->mesh);
    art.LetGo(WardrobeCategory::Hair, i);
  }
  float lift = 0;
  for (const GarmentArt& shoe : art.Wardrobe().shoes) lift = std::max(lift, shoe.heelLift);
  EXPECT_GT(hi.y, 1.65f);
  const float drawerTop = -1 + 2 * kDrawerViewFraction;
  struct Placement {
    glm::vec3 position, angles;
    float lowest;  // where her feet may go: above the play panel's drawer; anywhere in view for the result
  };
  for (const Placement& at : {Placement{kPlayDollPosition, kPlayDollAngles, drawerTop - 0.02f},
                              Placement{kResultDollPosition, kResultDollAngles, -0.95f}}) {
    doll->GetTransform()->localPosition = at.position;
    doll->GetTransform()->SetLocalEulerAngles(at.angles);
    const glm::mat4 model = doll->GetTransform()->LocalToWorldMatrix();
    float top = -2, bottom = 2, left = 2, right = -2;
    for (float l : {0.0f, lift})
      for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p((corner & 1) ? hi.x : lo.x, ((corner & 2) ? hi.y : lo.y) + l, (corner & 4) ? hi.z : lo.z);
        glm::vec3 v = Project(*camera, glm::vec3(model * glm::vec4(p, 1)));
        top = std::max(top, v.y), bottom = std::min(bottom, v.y);
        left = std::min(left, v.x), right = std::max(right, v.x);
        EXPECT_GT(v.z, -1.0f);
        EXPECT_LT(v.z, 1.0f);
      }
    SCOPED_TRACE(at.position.x);
    EXPECT_LT(top, 1.0f) << "room above her head";
    EXPECT_GT(top, 0.75f) << "not lost in the view";
    EXPECT_GE(bottom, at.lowest) << "her feet in view";
    EXPECT_LT(bottom, drawerTop + 0.15f) << "not floating high";
    EXPECT_GT(left, -1.0f);
    EXPECT_LT(right, 1.0f);
  }
}

TEST_F(DollArtTest, EachBackgroundFillsTheViewBehindTheDoll) {
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  GameObject* holder = Holder(WardrobeCategory::Bg);
  ASSERT_GT(holder->ChildCount(), 0);
  EXPECT_TRUE(holder->Child(0)->IsActiveSelf()) << "the first background at load";
  const float dollDepth = Project(*camera, doll->GetTransform()->Position()).z;
  for (int i = 0; i < holder->ChildCount(); ++i) {
    GameObject* item = holder->Child(i);
    auto* renderer = item->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const Mesh& quad = *renderer->mesh;
    const glm::mat4 model = item->GetTransform()->LocalToWorldMatrix();
    for (size_t v = 0; v < quad.positions.size(); ++v) {
      glm::vec3 p = Project(*camera, glm::vec3(model * glm::vec4(quad.positions[v], 1)));
      // The picture's top-left (uv 0, 0) at the view's top-left, past the edges, and behind her.
      const glm::vec2 uv = quad.uvs[v];
      EXPECT_EQ(p.x < 0, uv.x < 0.5f) << item->name;
      EXPECT_EQ(p.y > 0, uv.y < 0.5f) << item->name;
      EXPECT_GE(std::abs(p.x), 1.0f) << item->name;
      EXPECT_GE(std::abs(p.y), 1.0f) << item->name;
      EXPECT_GT(p.z, dollDepth) << item->name;
      EXPECT_LT(p.z, 1.0f) << item->name;
    }
  }
}

TEST_F(DollArtTest, ThreeHiddenCelebrationEffectsWaitInTheWorld) {
  GameObject* world = Engine::Get().FindRoot("World");
  const std::pair<const char*, ParticleSystem::Kind> effects[] = {
      {"Confetti", ParticleSystem::Kind::Confetti},
      {"Sparkles", ParticleSystem::Kind::Sparkles},
      {"Hearts", ParticleSystem::Kind::Hearts}};
  for (auto [name, kind] : effects) {
    GameObject* obj = world->FindChild(name);
    ASSERT_NE(obj, nullptr) << name;
    EXPECT_FALSE(obj->IsActiveSelf()) << name;
    auto* particles = obj->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr) << name;
    EXPECT_EQ(particles->kind, kind);
    EXPECT_GT(particles->count, 0);
    EXPECT_FALSE(particles->palette.empty());
    // Near the doll, in front of the background.
    EXPECT_LT(glm::distance(obj->GetTransform()->Position(), kPlayDollPosition), 2.0f);
  }
}

TEST_F(DollArtTest, TheChosenDollsColoursAndTheSameArtAndIconsOnEveryLoad) {
  auto meshOf = [](GameObject* o) { return o->GetComponent<SkinnedMeshRenderer>()->sharedMesh; };
  const MeshPtr firstBody = meshOf(doll->FindChild("Body"));
  const MeshPtr firstDress = meshOf(Holder(WardrobeCategory::Dress)->Child(0));
  const SpritePtr firstIcon =
      Holder(WardrobeCategory::Dress)->Child(0)->GetComponent<ClothType>()->sprite_icon;
  EXPECT_EQ(firstIcon, ItemIconSprite(WardrobeCategory::Dress, 0));
  EXPECT_EQ(Holder(WardrobeCategory::Bg)->Child(3)->GetComponent<ItemIcon>()->sprite_icon,
            ItemIconSprite(WardrobeCategory::Bg, 3));

  // Another doll chosen: her own body; the wardrobe's meshes and icons are the very same objects.
  ASSERT_GE(DollArtCache::Shared().Catalogue().dolls.size(), 2u);
  PlayerData::Selected_Doll = 1;
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Frame();
  doll = Engine::Get().FindRoot("World")->FindChild("Doll");
  const MeshPtr secondBody = meshOf(doll->FindChild("Body"));
  EXPECT_NE(secondBody, firstBody);
  EXPECT_EQ(secondBody, DollArtCache::Shared().Doll(1).body);
  EXPECT_NE(secondBody->colors.front(), firstBody->colors.front()) << "her own skin";
  EXPECT_EQ(meshOf(Holder(WardrobeCategory::Dress)->Child(0)), firstDress);
  EXPECT_EQ(Holder(WardrobeCategory::Dress)->Child(0)->GetComponent<ClothType>()->sprite_icon, firstIcon);

  // And back: the first doll's body, not a new copy.
  PlayerData::Selected_Doll = 0;
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Frame();
  doll = Engine::Get().FindRoot("World")->FindChild("Doll");
  EXPECT_EQ(meshOf(doll->FindChild("Body")), firstBody);
}

// The choice on the doll-choice screen reaches the doll already in the scene, in the same frame: her skin
// and her own hair become the chosen doll's, while every wardrobe mesh stays the very object it was. Her own
// hair makes way for a hair item.
TEST_F(DollArtTest, TheDollFollowsTheChoiceAtOnceAndHerOwnHairMakesWayForAHairItem) {
  auto meshOf = [](GameObject* o) { return o->GetComponent<SkinnedMeshRenderer>()->sharedMesh; };
  GameObject* body = doll->FindChild("Body");
  GameObject* ownHair = Holder(WardrobeCategory::Hair)->Child(0);
  ASSERT_NE(ownHair, nullptr);
  const MeshPtr firstDress = meshOf(Holder(WardrobeCategory::Dress)->Child(0));
  DollArtCache& art = DollArtCache::Shared();
  ASSERT_EQ(art.Catalogue().dolls.size(), 4u);
  for (int chosen : {2, 3, 1, 0}) {
    PlayerData::Selected_Doll = chosen;
    Frame();
    EXPECT_EQ(meshOf(body), art.Doll(chosen).body) << "doll " << chosen;
    EXPECT_EQ(meshOf(ownHair), art.Doll(chosen).defaultHair) << "doll " << chosen;
  }
  PlayerData::Selected_Doll = 9;  // not a doll of the catalogue: the first one's look
  Frame();
  EXPECT_EQ(meshOf(body), art.Doll(0).body);
  EXPECT_EQ(meshOf(Holder(WardrobeCategory::Dress)->Child(0)), firstDress);

  EXPECT_TRUE(ownHair->IsActiveSelf());
  controller->Change_Hairs(2);
  Frame();
  EXPECT_FALSE(ownHair->IsActiveSelf()) << "a hair item replaces her own hair";
  controller->Change_Hairs(0);
  Frame();
  EXPECT_TRUE(ownHair->IsActiveSelf());
  EXPECT_EQ(meshOf(ownHair), art.Doll(0).defaultHair);
}

// CopyBones keeps the body's order, so a garment binds right only when its own list already follows that
// order (as the wardrobe's do): one authored in another order, even with matching vertex weights, has
// its weights point at other bones after the copy.
TEST_F(DollArtTest, CopyBonesKeepsBodyOrderSoOnlyGarmentsAuthoredInBodyOrderStayRight) {
  GameObject* tops = Holder(WardrobeCategory::Top);
  tops->SetActive(true);
  tops->GetComponent<ChangeItem>()->Change(0);
  auto* animator = doll->GetComponent<Animator>();
  animator->Play("Pose_Wave");
  WaitForArt();
  animator->Animate(0.4f);  // a pose far from rest, so every bone's place matters
  auto* original = tops->Child(0)->GetComponent<SkinnedMeshRenderer>();
  ASSERT_GE(original->bones.size(), 4u);
  const std::vector<glm::vec3> reference = Skin(*original);

  // The same top with its bone list reversed, vertex weights and bind poses following the new order.
  auto reversed = std::make_shared<Mesh>(*original->sharedMesh);
  const uint32_t n = static_cast<uint32_t>(original->bones.size());
  for (uint32_t j = 0; j < n; ++j) reversed->bindPoses[j] = original->sharedMesh->bindPoses[n - 1 - j];
  for (glm::uvec4& idx : reversed->boneIndices)
    for (int k = 0; k < 4; ++k) idx[k] = n - 1 - idx[k];
  GameObject* copy = GameObject::Create("ReversedTop", doll);
  auto* renderer = copy->AddComponent<SkinnedMeshRenderer>();
  renderer->sharedMesh = reversed;
  renderer->bones.assign(original->bones.rbegin(), original->bones.rend());
  auto* bones = copy->AddComponent<CopyBones>();
  bones->SourceObject = doll->FindChild("Body");
  EXPECT_LT(LargestDistance(Skin(*renderer), reference), 1e-4f) << "valid authoring before the copy";
  bones->Copy();
  EXPECT_GT(LargestDistance(Skin(*renderer), reference), 0.05f) << "weights now name other bones";

  // The top as the wardrobe authors it binds to the same bones and skins the same after a copy.
  tops->Child(0)->GetComponent<CopyBones>()->Copy();
  EXPECT_LT(LargestDistance(Skin(*original), reference), 1e-6f);
}

}  // namespace
