/*
 * Checks that the feet take the rotation of the worn shoe's reference objects and fall back to the
 * animation when there is no complete set. Showing a shoe through the holder makes its
 * ShoeFootRoots hand its pair to ShoeIK, and hiding it clears the pair again. The feet follow on
 * the next Frame, which runs the animation and the IK, so the tests call Frame after each change
 * before reading rotations. AnimatedFoot gives the rotation expected without IK.
 */
#include "wardrobe/shoe_ik.h"

#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "support/game_state_fixture.h"
#include "wardrobe/change_item.h"
#include "wardrobe/shoe_foot_roots.h"

namespace {

glm::quat Euler(float x, float y, float z) {
  return Transform::QuatFromEuler({x, y, z});
}

bool SameRotation(glm::quat a, glm::quat b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between them, so 0.99999 allows a difference of about half a
  // degree.
  return std::abs(glm::dot(a, b)) > 0.99999f;
}

class ShoeIKTest : public GameStateTest {
 protected:
  // A turned doll whose idle clip swings both feet, with ShoeIK on the animated root and two shoes in a
  // holder, each with its own pair of tilted reference objects.
  void SetUp() override {
    GameStateTest::SetUp();
    LoadScene([this] {
      doll = GameObject::Create("Doll");
      // With the doll turned, local and world rotations differ, so copying a reference's local
      // rotation to a foot would not pass.
      doll->GetTransform()->SetLocalEulerAngles({0, 30, 0});
      GameObject* hips = GameObject::Create("Hips", doll);
      hips->GetTransform()->localPosition = {0, 1, 0};
      leftFoot = GameObject::Create("LeftFoot", hips)->GetTransform();
      rightFoot = GameObject::Create("RightFoot", hips)->GetTransform();
      leftFoot->localPosition = {0.07f, -0.9f, 0};
      rightFoot->localPosition = {-0.07f, -0.9f, 0};

      auto clip = std::make_shared<AnimationClip>();
      clip->name = "Idle_Pose";
      // Both keys of each track hold the same rotation, so the animated foot does not depend on
      // how far the clip has run.
      clip->length = 1;
      for (const char* foot : {"LeftFoot", "RightFoot"})
        clip->tracks.push_back({foot, {{0, Euler(-25, 0, 0)}, {1, Euler(-25, 0, 0)}}, {}});
      animator = doll->AddComponent<Animator>();
      animator->states["Idle_Pose"] = clip;
      animator->leftFootBone = leftFoot;
      animator->rightFootBone = rightFoot;
      animator->Play("Idle_Pose");

      // Added after the Animator, because ShoeIK looks for one on its own object when it is
      // created.
      ik = doll->AddComponent<ShoeIK>();
      ik->LeftFoot = leftFoot;
      ik->RightFoot = rightFoot;

      GameObject* shoes = GameObject::Create("Shoes", doll);
      for (int s = 0; s < 2; ++s) {
        GameObject* shoe = GameObject::Create("Shoe" + std::to_string(s), shoes);
        auto* roots = shoe->AddComponent<ShoeFootRoots>();
        roots->shoeIK = ik;
        roots->LeftRoot = GameObject::Create("LeftShoeRoot", shoe)->GetTransform();
        roots->RightRoot = GameObject::Create("RightShoeRoot", shoe)->GetTransform();
        // Shoe 0 tilts by 10 and 12 degrees, shoe 1 by 30 and 32, and the two sides turn opposite
        // ways. A swapped foot or the wrong shoe's pair therefore fails the comparison.
        roots->LeftRoot->SetLocalEulerAngles({10.0f + 20 * s, 5, 0});
        roots->RightRoot->SetLocalEulerAngles({12.0f + 20 * s, -5, 0});
        shoe->SetActive(false);
        shoeRoots[s] = roots;
      }
      // Added after both shoes exist, since the holder lists its children at creation.
      shoeHolder = shoes->AddComponent<ChangeItem>();
    });
  }

  // The feet as the animation alone leaves them.
  glm::quat AnimatedFoot(Transform* foot) const { return foot->Parent()->Rotation() * Euler(-25, 0, 0); }

  GameObject* doll = nullptr;
  Transform* leftFoot = nullptr;
  Transform* rightFoot = nullptr;
  Animator* animator = nullptr;
  ShoeIK* ik = nullptr;
  ShoeFootRoots* shoeRoots[2] = {};
  ChangeItem* shoeHolder = nullptr;
};

TEST_F(ShoeIKTest, TheFeetTakeTheWorldRotationOfTheReferenceObjects) {
  EXPECT_EQ(ik->Anim.get(), animator) << "found on the same object when created";
  shoeHolder->Change(1);
  Frame();
  EXPECT_EQ(ik->LeftShoeRoot.get(), shoeRoots[1]->LeftRoot.get());
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), shoeRoots[1]->LeftRoot->Rotation()));
  EXPECT_TRUE(SameRotation(rightFoot->Rotation(), shoeRoots[1]->RightRoot->Rotation()));
  // Guards the checks above: if the animation alone gave this rotation, they would pass without
  // any IK.
  EXPECT_FALSE(SameRotation(leftFoot->Rotation(), AnimatedFoot(leftFoot)));
  const glm::vec3 footPosition = leftFoot->Position();
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 1.0f);

  // Another shoe: its own pair; the feet stay where the animation puts them.
  shoeHolder->Change(0);
  Frame();
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), shoeRoots[0]->LeftRoot->Rotation()));
  EXPECT_TRUE(SameRotation(rightFoot->Rotation(), shoeRoots[0]->RightRoot->Rotation()));
  // Only the rotation is taken over. The foot bone must stay at the position recorded with the
  // other shoe.
  EXPECT_NEAR(glm::distance(leftFoot->Position(), footPosition), 0.0f, 1e-5f);

  // Turning the doll turns the wanted orientation with her.
  doll->GetTransform()->SetLocalEulerAngles({0, 120, 0});
  Frame();
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), shoeRoots[0]->LeftRoot->Rotation()));
}

TEST_F(ShoeIKTest, WithOneReferenceAbsentNeitherFootIsTouched) {
  shoeHolder->Change(1);
  // This frame applies the IK with a complete pair first, so the zero weight checked below shows
  // that the weight is taken back and not merely never set.
  Frame();
  ik->LeftShoeRoot = nullptr;
  Frame();
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), AnimatedFoot(leftFoot)));
  EXPECT_TRUE(SameRotation(rightFoot->Rotation(), AnimatedFoot(rightFoot))) << "not even the right one";
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.0f);

  // The left reference is put back so that the right foot bone is the only thing absent in this
  // second case.
  ik->LeftShoeRoot = shoeRoots[1]->LeftRoot;
  ik->RightFoot = nullptr;
  Frame();
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), AnimatedFoot(leftFoot))) << "a foot bone absent";
}

TEST_F(ShoeIKTest, BarefootTheFeetFollowTheAnimation) {
  shoeHolder->Change(0);
  Frame();
  shoeHolder->Change(5);  // no such shoe: every shoe hidden
  // Cleared by hiding the shoe itself, before any frame has run.
  EXPECT_FALSE(ik->LeftShoeRoot);
  EXPECT_FALSE(ik->RightShoeRoot);
  Frame();
  EXPECT_TRUE(SameRotation(leftFoot->Rotation(), AnimatedFoot(leftFoot)));

  shoeHolder->Change(1);
  // The shoe's own flag stays on here and only its parent is switched off, yet the references must
  // still be cleared.
  shoeHolder->GetGameObject()->SetActive(false);  // the whole holder taken off
  EXPECT_FALSE(ik->LeftShoeRoot);
  Frame();
  EXPECT_TRUE(SameRotation(rightFoot->Rotation(), AnimatedFoot(rightFoot)));
}

}  // namespace
