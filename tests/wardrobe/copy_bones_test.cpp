/*
 * Checks that a garment's bone list is replaced by the body's own bones, matched by name. Build
 * makes a doll whose garment starts with bone objects of its own, and the frame after it lets
 * CopyBones do its first binding if the garment is shown. Later tests change SourceObject and call
 * Copy directly. Results are compared both by name and by object, because the garment's first
 * bones can carry the same names as the body's.
 */
#include "wardrobe/copy_bones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_state_fixture.h"

namespace {

class CopyBonesTest : public GameStateTest {
 protected:
  // A body skinned to bones named `bodyBones` and a garment whose authored list names `garmentBones` (its own
  // stand-in bone objects, as an authored garment carries), bound by CopyBones when it first runs.
  void Build(const std::vector<std::string>& bodyBones, const std::vector<std::string>& garmentBones,
             bool garmentShown = true) {
    // The garment is hidden only after its component and source are set. Hidden, it is not bound
    // by the Frame below and keeps its authored list until it is shown.
    LoadScene([&] {
      GameObject* doll = GameObject::Create("Doll");
      body = GameObject::Create("Body", doll);
      auto* bodyMesh = body->AddComponent<SkinnedMeshRenderer>();
      for (const std::string& n : bodyBones)
        bodyMesh->bones.emplace_back(GameObject::Create(n, doll)->GetTransform());
      garment = GameObject::Create("Garment", doll);
      auto* mesh = garment->AddComponent<SkinnedMeshRenderer>();
      GameObject* rig = GameObject::Create("GarmentRig", garment);
      for (const std::string& n : garmentBones)
        mesh->bones.emplace_back(GameObject::Create(n, rig)->GetTransform());
      copy = garment->AddComponent<CopyBones>();
      copy->SourceObject = body;
      garment->SetActive(garmentShown);
    });
    Frame();
  }

  std::vector<std::string> GarmentBoneNames() const {
    std::vector<std::string> out;
    for (auto& b : garment->GetComponent<SkinnedMeshRenderer>()->bones)
      out.push_back(b ? b->Name() : "<absent>");
    return out;
  }
  // Whether every garment bone is the body's own bone object.
  bool BoundToBody() const {
    const auto& bodyBones = body->GetComponent<SkinnedMeshRenderer>()->bones;
    for (auto& b : garment->GetComponent<SkinnedMeshRenderer>()->bones) {
      bool found = false;
      for (auto& own : bodyBones) found |= own.get() == b.get();
      if (!found) return false;
    }
    return true;
  }

  GameObject* body = nullptr;
  GameObject* garment = nullptr;
  CopyBones* copy = nullptr;
};

TEST_F(CopyBonesTest, TheGarmentTakesTheBodyBonesItNamesInBodyOrder) {
  using Names = std::vector<std::string>;
  struct Case {
    Names body, garment, expected;
  };
  // The expected order comes from the body's list: a garment naming D and B ends up with B and D.
  // Names the body lacks are dropped, not kept as empty entries.
  const std::vector<Case> cases = {
      {{"A", "B", "C", "D"}, {"D", "B"}, {"B", "D"}},
      {{"A", "B", "C", "D"}, {"B", "X"}, {"B"}},
      {{"A", "B", "C"}, {"X", "Y"}, {}},
      {{"A", "B", "C"}, {"C", "C", "A"}, {"A", "C"}},     // a name listed twice still binds once
      {{"Hips", "Spine"}, {"hips", "Spine"}, {"Spine"}},  // names compare exactly
      {{"A", "B"}, {}, {}},
  };
  for (const Case& c : cases) {
    Build(c.body, c.garment);
    EXPECT_EQ(GarmentBoneNames(), c.expected);
    EXPECT_TRUE(BoundToBody());
    // Each case builds a whole doll of its own, so the engine is relaunched before the next Build
    // replaces the fixture's pointers.
    Relaunch();
  }
}

TEST_F(CopyBonesTest, AHiddenGarmentBindsWhenFirstShownAndCopyCanRunAgain) {
  Build({"A", "B", "C"}, {"C", "A"}, /*garmentShown=*/false);
  EXPECT_EQ(GarmentBoneNames(), (std::vector<std::string>{"C", "A"}));
  garment->SetActive(true);
  Frame();
  EXPECT_EQ(GarmentBoneNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(BoundToBody());

  // Against another source: only names both share survive.
  GameObject* other = GameObject::Create("Other");
  auto* otherMesh = other->AddComponent<SkinnedMeshRenderer>();
  otherMesh->bones.emplace_back(GameObject::Create("C", other)->GetTransform());
  copy->SourceObject = other;
  // The garment holds A and C at this point, already bound to the first body. Copy matches that
  // current list against the new source, which has only C, so A is dropped.
  copy->Copy();
  ASSERT_EQ(GarmentBoneNames(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(garment->GetComponent<SkinnedMeshRenderer>()->bones[0].get(), otherMesh->bones[0].get());
}

TEST_F(CopyBonesTest, MissingPiecesLeaveTheBonesAsTheyAre) {
  // The garment stays hidden so that no binding happens before the checks. Its order B, A is the
  // reverse of the body's, so an unwanted binding would show as A, B.
  Build({"A", "B"}, {"B", "A"}, /*garmentShown=*/false);
  const std::vector<std::string> authored = {"B", "A"};

  copy->SourceObject = nullptr;
  copy->Copy();
  EXPECT_EQ(GarmentBoneNames(), authored) << "no source";

  GameObject* meshless = GameObject::Create("Meshless");
  copy->SourceObject = meshless;
  copy->Copy();
  EXPECT_EQ(GarmentBoneNames(), authored) << "a source without a skinned mesh";

  copy->SourceObject = body;
  // The source is set while the body still exists and the body is then destroyed, so Copy meets a
  // reference whose object has gone. The fixture's body pointer must not be used after this, which
  // is why only names are compared.
  Engine::Get().DestroyImmediate(body);
  copy->Copy();
  EXPECT_EQ(GarmentBoneNames(), authored) << "a destroyed source reads as absent";
}

}  // namespace
