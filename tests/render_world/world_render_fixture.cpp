/*
 * Draws the dress-up scene off screen and measures how far two pictures of it differ. The GL
 * context, renderer and target are made once and shared by the suite, while each test loads the
 * scene afresh, with the canvas hidden and the animator stopped. A test changes the scene, steps
 * and draws it, then hands two pictures to the difference functions, often with a box projected
 * around a bone. That projection uses the renderer's last camera, so a draw has to come first.
 */
#include "world_render_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/doll_art_cache.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/sdl/world/world_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/animator.h"
#include "platform/web/web.h"
#include "scenes/doll_section.h"
#include "scenes/dress_up_scene.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"

std::unique_ptr<GlOffscreenContext> WorldRenderTest::context_;
std::unique_ptr<WorldRenderer> WorldRenderTest::world_;
std::unique_ptr<GlRenderTarget> WorldRenderTest::target_;
std::string WorldRenderTest::skipReason_;

namespace {

// An empty or inverted box stands for the whole picture. A box that lies wholly outside becomes
// empty by clamping instead: x from 120 to 140 in a picture 100 wide turns into 100 to 100, and no
// pixel is visited.
PixelBox Clip(const Picture2D& img, PixelBox box) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return {0, 0, img.width, img.height};
  return {std::clamp(box.x0, 0, img.width), std::clamp(box.y0, 0, img.height),
          std::clamp(box.x1, 0, img.width), std::clamp(box.y1, 0, img.height)};
}

template <class F>
void ForEachPixel(const Picture2D& a, const Picture2D& b, PixelBox box, F f) {
  box = Clip(a, box);
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      // The offset comes from a's width and is used for b as well, so both pictures must have the
      // same size.
      const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
      int worst = 0, sum = 0;
      // Alpha is left out: only red, green and blue are compared.
      for (size_t k = 0; k < 3; ++k) {
        const int d = std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k]));
        worst = std::max(worst, d);
        sum += d;
      }
      f(worst, sum);
    }
}

// Searches depth first, root included, and returns the first match, or null.
GameObject* FindDescendant(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (const auto& child : root->Children())
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  return nullptr;
}

}  // namespace

double MeanDifference(const Picture2D& a, const Picture2D& b, PixelBox box) {
  double total = 0;
  long count = 0;
  ForEachPixel(a, b, box, [&](int, int sum) {
    total += sum;
    // Each sum covers three channels, so the mean is per channel: one pixel off by 30 in red alone
    // gives 10.
    count += 3;
  });
  return count ? total / double(count) : 0.0;
}

int MaxDifference(const Picture2D& a, const Picture2D& b, PixelBox box) {
  int worst = 0;
  ForEachPixel(a, b, box, [&](int w, int) { worst = std::max(worst, w); });
  return worst;
}

double ChangedFraction(const Picture2D& a, const Picture2D& b, int threshold, PixelBox box) {
  long changed = 0, count = 0;
  ForEachPixel(a, b, box, [&](int w, int) {
    // Strictly greater: with a threshold of 40, a pixel whose worst channel is off by exactly 40
    // counts as unchanged.
    changed += w > threshold;
    ++count;
  });
  return count ? double(changed) / double(count) : 0.0;
}

void WorldRenderTest::SetUpTestSuite() {
  context_ = std::make_unique<GlOffscreenContext>();
  std::string error;
  if (!context_->Open(&error)) {
    skipReason_ = error;
    return;
  }
  world_ = std::make_unique<WorldRenderer>();
  target_ = std::make_unique<GlRenderTarget>();
  // A reason left here makes SetUp skip each test of the suite.
  if (!world_->Initialize(&error) || !target_->Create(kWidth, kHeight, 4, &error)) skipReason_ = error;
}

void WorldRenderTest::TearDownTestSuite() {
  // Objects of the last test's scene are gone by now; the renderer frees its GPU copies while the
  // context still exists.
  if (world_) world_->Release();
  world_.reset();
  target_.reset();
  context_.reset();
}

void WorldRenderTest::SetUp() {
  // The skip returns at once, but TearDown still runs, which is why it tests the same reason.
  if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
  GameStateTest::SetUp();
  Web::Install(&web_);
  AudioBackend::Install(&audio_);
  HeadlessApp(HeadlessServices{&Dev(), &web_, &audio_}).InstallHooks();
  Dev().SetReachable(false);
  Engine::Get().SetScenes({DressUpSceneDef()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  parts_.world = Engine::Get().FindRoot("World");
  parts_.canvas = Engine::Get().FindRoot("Canvas");
  ASSERT_NE(parts_.world, nullptr);
  parts_.doll = parts_.world->FindChild("Doll");
  ASSERT_NE(parts_.doll, nullptr);
  if (parts_.canvas) parts_.canvas->SetActive(false);
  controller_ = parts_.doll->GetComponent<FemaleModalController>();
  animator_ = parts_.doll->GetComponent<Animator>();
  ASSERT_NE(controller_, nullptr);
  ASSERT_NE(animator_, nullptr);
  // Holds her pose still, so that pictures from different frames can be compared; a test of her
  // sway sets the speed back.
  animator_->speed = 0;
  Frame();
}

void WorldRenderTest::TearDown() {
  if (!skipReason_.empty()) return;
  GameStateTest::TearDown();
  // The base class is torn down while the backends are still installed; then the pointers to the
  // fixture's own are withdrawn.
  AudioBackend::Install(nullptr);
  Web::Install(nullptr);
}

Picture2D WorldRenderTest::FrameAndRender() {
  DollArtCache::Shared().FinishWaitingArt();
  Frame();
  return Render();
}

Picture2D WorldRenderTest::Render() {
  target_->Bind();
  world_->Draw(kWidth, kHeight);
  Picture2D picture{kWidth, kHeight, {}};
  target_->ReadPixels(picture.rgba);
  return picture;
}

// Leaves out the read-back, whose pixel buffer would spoil a count of the draw's own allocations.
void WorldRenderTest::DrawOnly() {
  target_->Bind();
  world_->Draw(kWidth, kHeight);
}

PixelBox WorldRenderTest::BoxAround(const glm::vec3& world, float halfWidth, float halfHeight) const {
  const GlCamera& camera = world_->LastCamera();
  glm::vec3 right = glm::normalize(glm::cross(camera.target - camera.position, camera.up));
  const glm::vec3 lo =
      ProjectToImage(camera, kWidth, kHeight, world - right * halfWidth - camera.up * halfHeight);
  const glm::vec3 hi =
      ProjectToImage(camera, kWidth, kHeight, world + right * halfWidth + camera.up * halfHeight);
  // Either corner may have the smaller image coordinate, hence min and max; rounding goes outward,
  // so 10.2 to 14.7 becomes 10 to 15.
  return {int(std::floor(std::min(lo.x, hi.x))), int(std::floor(std::min(lo.y, hi.y))),
          int(std::ceil(std::max(lo.x, hi.x))), int(std::ceil(std::max(lo.y, hi.y)))};
}

// A name not found under the doll yields the doll's own position.
glm::vec3 WorldRenderTest::Bone(const char* name) const {
  GameObject* bone = FindDescendant(parts_.doll, name);
  return bone ? bone->GetTransform()->Position() : parts_.doll->GetTransform()->Position();
}

ChangeItem* WorldRenderTest::Holder(WardrobeCategory category) const {
  GameObject* holder = FindCategoryHolder(parts_, category);
  return holder ? holder->GetComponent<ChangeItem>() : nullptr;
}
