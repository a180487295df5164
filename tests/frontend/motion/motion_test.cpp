/*
 * Checks the small components that turn objects or recolour their materials: Rotate, ImageRotate,
 * SwipeRotate, Lookat and TGUtilsMaterialInstance. Each test builds a scene, runs a frame so that
 * the components start, then steps time or feeds touches and compares the result with one worked
 * out by hand. Rotations are compared as quaternions through SameRotation, and directions through
 * the forward axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "frontend/motion/image_rotate.h"
#include "frontend/motion/lookat.h"
#include "frontend/motion/rotate.h"
#include "frontend/motion/swipe_rotate.h"
#include "frontend/motion/tg_utils_material_instance.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_state_fixture.h"

namespace {

// A quaternion and its negative describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between the two, so a tolerance of 1e-5 lets through
// about half a degree and 1e-4 about 1.6 degrees.
bool SameRotation(glm::quat a, glm::quat b, float tolerance = 1e-5f) {
  return std::abs(glm::dot(a, b)) > 1 - tolerance;
}
glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

using MotionTest = GameStateTest;

TEST_F(MotionTest, RotateSpinsAtAHundredDegreesPerSecondKeepingItsTilt) {
  GameObject* obj = nullptr;
  Rotate* spin = nullptr;
  LoadScene([&] {
    obj = GameObject::Create("Spinner");
    obj->GetTransform()->SetEulerAngles({20, 0, 0});
    spin = obj->AddComponent<Rotate>();
  });
  Frame();  // first run: angle copied, first turn
  EXPECT_NEAR(spin->angle.x, 20, 1e-3f);
  // The first frame has already turned the object once, so the measurement starts from here and
  // not from 0.
  const float startYaw = spin->angle.y;
  // 0.5 s x 100 degrees per second = 50 degrees.
  Run(0.5);
  EXPECT_NEAR(spin->angle.y - startYaw, 50, 0.01f);
  const glm::vec3 e = obj->GetTransform()->EulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f) << "the tilt about x stays";
  EXPECT_NEAR(e.z, 0, 1e-3f);
  // The forward axis leans 20 degrees below the horizon whatever the heading.
  EXPECT_NEAR(glm::degrees(std::asin(-obj->GetTransform()->Forward().y)), 20, 1e-3f);
}

TEST_F(MotionTest, ImageRotateTurnsAboutItsOwnAxesOnThePhysicsStep) {
  GameObject* obj = nullptr;
  LoadScene([&] {
    obj = GameObject::Create("Wheel");
    obj->GetTransform()->SetEulerAngles({0, 90, 0});
    obj->AddComponent<ImageRotate>()->vector3 = {0, 0, 90};
  });
  Frame();  // no physics step has run before the first frame's start
  const glm::quat before = obj->GetTransform()->Rotation();
  for (int i = 0; i < 50; ++i) Frame(0.02f);  // one fixed step each
  // 50 steps x 0.02 s x 90 deg/s = 90 degrees about its own z, which the 90-degree heading turned to world x.
  const glm::quat expected = before * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // The tolerance is wider because rounding adds up over 50 small turns.
  EXPECT_TRUE(SameRotation(obj->GetTransform()->Rotation(), expected, 1e-4f));
}

class SwipeRotateTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    LoadScene([this] {
      doll = GameObject::Create("Doll");
      // The tilt separates the doll's own vertical from the world's. Without it a turn about the
      // wrong axis would pass unnoticed.
      doll->GetTransform()->SetEulerAngles({10, 0, 0});
      swipe = doll->AddComponent<SwipeRotate>();
    });
    // The component starts before any touch exists, so each test's first touch begins in a frame
    // of its own.
    Frame();
  }
  GameObject* doll = nullptr;
  SwipeRotate* swipe = nullptr;
};

TEST_F(SwipeRotateTest, AMovingFirstTouchTurnsTheDollAboutTheWorldVertical) {
  const glm::quat start = doll->GetTransform()->Rotation();
  Input::PointerDown(0, {100, 300});
  Frame();  // began: no turn
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), start));
  // The pointer also moves 10 px in y, which must have no effect. In x each pixel gives 0.1 degree
  // in the opposite sense: 50 px to the right make -5.
  Input::PointerMove(0, {150, 310});
  Frame();  // moved 50 px right: -5 degrees
  // Multiplying on the left applies the yaw in world space, after the starting tilt.
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), Yaw(-5) * start));
  // rotationY holds the turn of the latest movement.
  EXPECT_TRUE(SameRotation(swipe->rotationY, Yaw(-5)));
  Frame();  // stationary: nothing
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), Yaw(-5) * start));
  // From 150 to 50 is 100 px to the left, +10 degrees on top of the -5 so far, which makes +5.
  Input::PointerMove(0, {50, 310});
  Frame();  // 100 px left: +10 degrees
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), Yaw(5) * start));
  Input::PointerUp(0, {50, 310});
  Frame();
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), Yaw(5) * start));
}

TEST_F(SwipeRotateTest, OnlyTheFirstFingerCounts) {
  const glm::quat start = doll->GetTransform()->Rotation();
  Input::PointerDown(0, {100, 300});
  Input::PointerDown(1, {400, 300});
  Frame();
  // These 200 px would turn the doll by -20 degrees if the second finger counted.
  Input::PointerMove(1, {600, 300});  // the second finger moves
  Frame();
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), start));
  // Both fingers move in the same frame, yet only the first one's 20 px count, giving -2 degrees.
  Input::PointerMove(0, {120, 300});
  Input::PointerMove(1, {700, 300});
  Frame();
  EXPECT_TRUE(SameRotation(doll->GetTransform()->Rotation(), Yaw(-2) * start));
}

TEST_F(MotionTest, LookatFacesTheDollEveryFrame) {
  GameObject* camera = nullptr;
  GameObject* doll = nullptr;
  LoadScene([&] {
    doll = GameObject::Create("Doll");
    // A 3-4-5 triangle: at distance 5 the direction is (3/5, 0, 4/5), the (0.6, 0, 0.8) expected
    // below.
    doll->GetTransform()->localPosition = {3, 0, 4};
    camera = GameObject::Create("Camera");
    camera->AddComponent<Lookat>()->doll = doll;
  });
  Frame();
  EXPECT_NEAR(glm::distance(camera->GetTransform()->Forward(), glm::vec3(0.6f, 0, 0.8f)), 0, 1e-5f);
  doll->GetTransform()->localPosition = {0, 0, -2};
  Frame();
  EXPECT_NEAR(glm::distance(camera->GetTransform()->Forward(), glm::vec3(0, 0, -1)), 0, 1e-5f);

  // Once the doll is gone the camera keeps its heading, and no frame fails on the absent doll.
  Engine::Get().DestroyImmediate(doll);
  Run(0.1);
  EXPECT_NEAR(glm::distance(camera->GetTransform()->Forward(), glm::vec3(0, 0, -1)), 0, 1e-5f);
  EXPECT_FALSE(LogContains("Update of Lookat"));
}

TEST_F(MotionTest, TheMaterialCopyFollowsOnlyColoursThatChange) {
  GameObject* obj = nullptr;
  TGUtilsMaterialInstance* tg = nullptr;
  MaterialPtr shared = std::make_shared<Material>();
  shared->SetMainColor(Color{0.5f, 0.5f, 0.5f, 1});
  LoadScene([&] {
    obj = GameObject::Create("Glow");
    obj->AddComponent<MeshRenderer>()->sharedMaterial = shared;
    tg = obj->AddComponent<TGUtilsMaterialInstance>();
    tg->MainColor = Color{1, 0, 0, 1};  // set before the first run: not applied
  });
  // The first run makes the copy and takes the component's present colours as already seen, so the
  // red set above is not a change and the grey stays, even after more frames.
  Frame();
  ASSERT_TRUE(tg->mat);
  EXPECT_NE(tg->mat, shared) << "the object's own copy";
  EXPECT_EQ(tg->mat, obj->GetComponent<MeshRenderer>()->sharedMaterial);
  Run(0.1);
  EXPECT_EQ(tg->mat->MainColor(), (Color{0.5f, 0.5f, 0.5f, 1}));

  tg->MainColor = Color{0, 1, 0, 1};
  // The emission is written straight to the material, behind the component's back. If a change of
  // the main colour also pushed the component's emission, this value would be lost.
  tg->mat->SetColor("_EmissionColor", Color{0.2f, 0.2f, 0.2f, 1});
  Frame();
  EXPECT_EQ(tg->mat->MainColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(tg->mat->GetColor("_EmissionColor"), (Color{0.2f, 0.2f, 0.2f, 1}))
      << "main alone leaves emission";
  // The shared material must stay grey, since recolouring it would recolour every object that uses
  // it.
  EXPECT_EQ(shared->MainColor(), (Color{0.5f, 0.5f, 0.5f, 1})) << "other objects keep theirs";

  tg->EmissionColor = Color{0, 0, 1, 1};
  Frame();
  EXPECT_EQ(tg->mat->GetColor("_EmissionColor"), (Color{0, 0, 1, 1}));
  // The applied colour is remembered, so it is not taken for a new change in the next frame.
  EXPECT_EQ(tg->oldEmission, (Color{0, 0, 1, 1}));
}

TEST_F(MotionTest, TheMaterialCopyOfASkinnedMeshAndOfNoRendererAtAll) {
  GameObject* skinned = nullptr;
  LoadScene([&] {
    skinned = GameObject::Create("Dress");
    skinned->AddComponent<SkinnedMeshRenderer>();
    skinned->AddComponent<TGUtilsMaterialInstance>();
    // An object with no renderer has nothing to copy from. The component reports this in the log,
    // and the frames go on.
    GameObject::Create("Bare")->AddComponent<TGUtilsMaterialInstance>()->MainColor = Color{1, 0, 0, 1};
  });
  Frame();
  auto* tg = skinned->GetComponent<TGUtilsMaterialInstance>();
  EXPECT_EQ(tg->mat, skinned->GetComponent<SkinnedMeshRenderer>()->sharedMaterial);
  tg->MainColor = Color{0, 0, 0, 1};
  Frame();
  // The colour is read through the renderer and not through mat, which proves that the mesh really
  // draws with the recoloured copy.
  EXPECT_EQ(skinned->GetComponent<SkinnedMeshRenderer>()->sharedMaterial->MainColor(), (Color{0, 0, 0, 1}));
  EXPECT_TRUE(LogContains("TGUtilsMaterialInstance on 'Bare' has no renderer"));
}

}  // namespace
