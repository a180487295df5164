/*
 * Opens one GL context per test suite and keeps the renderer and target drawn with it in static
 * members, so the tests share them. A failure during that set-up becomes a skip reason, which
 * makes each test skip before it touches the shared objects. The free functions compare the RGB
 * bytes of images read back, over a rectangle or over the whole picture, and leave alpha out.
 */
#include "render_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::unique_ptr<GlOffscreenContext> RenderTest::context_;
std::unique_ptr<GlMeshRenderer> RenderTest::renderer_;
std::unique_ptr<GlRenderTarget> RenderTest::target_;
std::string RenderTest::skipReason_;

void RenderTest::SetUpTestSuite() {
  context_ = std::make_unique<GlOffscreenContext>();
  std::string error;
  if (!context_->Open(&error)) {
    skipReason_ = error;
    return;
  }
  renderer_ = std::make_unique<GlMeshRenderer>();
  target_ = std::make_unique<GlRenderTarget>();
  // The target is created only if the renderer initialised, so `error` holds the first failure.
  if (!renderer_->Initialize(&error) || !target_->Create(180, 320, 4, &error)) skipReason_ = error;
}

void RenderTest::TearDownTestSuite() {
  // Reverse order of creation: the target and renderer go while their context still exists.
  target_.reset();
  renderer_.reset();
  context_.reset();
}

void RenderTest::SetUp() {
  if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
}

GlCamera RenderTest::FullBody() {
  GlCamera camera;
  camera.position = glm::vec3(0.0f, 0.95f, 4.1f);
  camera.target = glm::vec3(0.0f, 0.88f, 0.0f);
  camera.fovDegrees = 27;
  return camera;
}

namespace {

void Range(const RenderedImage& img, float x0, float y0, float x1, float y1, int& px0, int& py0, int& px1,
           int& py1) {
  // The end is exclusive: at width 180, 0.25 to 0.5 covers columns 45 to 89, and 1.0 gives 180.
  px0 = std::clamp(int(x0 * float(img.width)), 0, img.width);
  px1 = std::clamp(int(x1 * float(img.width)), 0, img.width);
  py0 = std::clamp(int(y0 * float(img.height)), 0, img.height);
  py1 = std::clamp(int(y1 * float(img.height)), 0, img.height);
}

}  // namespace

double MeanDifference(const RenderedImage& a, const RenderedImage& b, float x0, float y0, float x1,
                      float y1) {
  int px0, py0, px1, py1;
  Range(a, x0, y0, x1, y1, px0, py0, px1, py1);
  double total = 0;
  long count = 0;
  for (int y = py0; y < py1; ++y) {
    for (int x = px0; x < px1; ++x) {
      // The offset comes from a's width and indexes both images, so b must have the same size.
      size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
      for (int k = 0; k < 3; ++k) total += std::abs(int(a.rgba[i + size_t(k)]) - int(b.rgba[i + size_t(k)]));
      count += 3;
    }
  }
  // An empty rectangle counts as no difference.
  return count ? total / double(count) : 0.0;
}

int MaxDifference(const RenderedImage& a, const RenderedImage& b, float x0, float y0, float x1, float y1) {
  int px0, py0, px1, py1;
  Range(a, x0, y0, x1, y1, px0, py0, px1, py1);
  int worst = 0;
  for (int y = py0; y < py1; ++y) {
    for (int x = px0; x < px1; ++x) {
      size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
      for (int k = 0; k < 3; ++k)
        worst = std::max(worst, std::abs(int(a.rgba[i + size_t(k)]) - int(b.rgba[i + size_t(k)])));
    }
  }
  return worst;
}

glm::vec4 PixelAt(const RenderedImage& image, float x, float y) {
  // Stops at the last column, since x = 1.0 would otherwise land one past it.
  int px = std::clamp(int(x * float(image.width)), 0, image.width - 1);
  int py = std::clamp(int(y * float(image.height)), 0, image.height - 1);
  const uint8_t* p = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

double ChangedFraction(const RenderedImage& a, const RenderedImage& b, int threshold) {
  size_t changed = 0, pixels = a.rgba.size() / 4;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int k = 0; k < 3; ++k)
      worst = std::max(worst, std::abs(int(a.rgba[i * 4 + size_t(k)]) - int(b.rgba[i * 4 + size_t(k)])));
    // A pixel counts once however many channels differ, and a difference equal to the threshold
    // does not count.
    if (worst > threshold) ++changed;
  }
  return pixels ? double(changed) / double(pixels) : 0.0;
}
