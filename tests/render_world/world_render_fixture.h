// The real dress-up scene, offline, drawn by the world renderer into an offscreen 9:16 target, with the
// interface hidden and the doll's animation held still (so two pictures differ only by what a test
// changed). Skips every test when no GL 3.3 context can be made (run under xvfb-run).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/headless/headless_audio.h"
#include "platform/backend/sdl/gl/gl_render_target.h"
#include "platform/backend/sdl/world/gl_offscreen_context.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/web/fake_web.h"
#include "scenes/scene_parts.h"
#include "state/wardrobe_category.h"
#include "support/game_state_fixture.h"

class Animator;
class ChangeItem;
class FemaleModalController;
class GameObject;

struct Picture2D {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// A rectangle of pixels, [x0, x1) x [y0, y1), clipped to the image.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Mean absolute difference per colour channel (0..255) inside `box` (the whole image when empty).
double MeanDifference(const Picture2D& a, const Picture2D& b, PixelBox box = {});
// The largest colour channel difference inside `box` (the whole image when empty).
int MaxDifference(const Picture2D& a, const Picture2D& b, PixelBox box = {});
// Fraction of the pixels inside `box` where some colour channel differs by more than `threshold`.
double ChangedFraction(const Picture2D& a, const Picture2D& b, int threshold, PixelBox box = {});

class WorldRenderTest : public GameStateTest {
 public:
  static constexpr int kWidth = 270, kHeight = 480;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // One engine frame (what was just shown starts, e.g. a garment binds to the skeleton) once every worn
  // item has its art, then the picture.
  Picture2D FrameAndRender();
  // The picture of the scene as it is now, without stepping the engine.
  Picture2D Render();
  // Only the drawing of Render, into the offscreen target, without reading the picture back.
  void DrawOnly();
  // The box around a point of the world, `halfWidth` x `halfHeight` metres around it as the last frame's
  // camera sees it.
  PixelBox BoxAround(const glm::vec3& world, float halfWidth, float halfHeight) const;
  // World position of one of the doll's bones.
  glm::vec3 Bone(const char* name) const;
  ChangeItem* Holder(WardrobeCategory category) const;

  static WorldRenderer& World() { return *world_; }
  // Makes the tests' GL context current again (after a test opened a window of its own).
  static void ResumeContext() { context_->MakeCurrent(); }

  DressUpParts parts_;
  FemaleModalController* controller_ = nullptr;
  Animator* animator_ = nullptr;

 private:
  static std::unique_ptr<GlOffscreenContext> context_;
  static std::unique_ptr<WorldRenderer> world_;
  static std::unique_ptr<GlRenderTarget> target_;
  static std::string skipReason_;
  FakeWeb web_;
  HeadlessAudio audio_;
};
