// A GL context, a mesh renderer and an offscreen target shared by the rendering tests, plus picture
// comparisons over regions of rendered images.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/sdl/world/gl_offscreen_context.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/gl/gl_render_target.h"

struct RenderedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Mean absolute difference per channel (0..255) over the rectangle given in fractions of the image.
double MeanDifference(const RenderedImage& a, const RenderedImage& b, float x0 = 0, float y0 = 0,
                      float x1 = 1, float y1 = 1);
// The largest channel difference anywhere in the rectangle.
int MaxDifference(const RenderedImage& a, const RenderedImage& b, float x0 = 0, float y0 = 0, float x1 = 1,
                  float y1 = 1);
// Fraction of pixels where some channel differs by more than `threshold` (0..255).
double ChangedFraction(const RenderedImage& a, const RenderedImage& b, int threshold);
// The colour at a point given in fractions of the image.
glm::vec4 PixelAt(const RenderedImage& image, float x, float y);

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Clears the target, calls draw(renderer) with a camera looking at the doll, and reads the image back.
  template <typename Draw>
  RenderedImage Render(const GlCamera& camera, Draw draw) {
    target_->Bind();
    renderer_->BeginFrame(camera, target_->width(), target_->height());
    renderer_->Clear(glm::vec4(0.9f, 0.9f, 0.95f, 1));
    draw(*renderer_);
    RenderedImage image{target_->width(), target_->height(), {}};
    target_->ReadPixels(image.rgba);
    return image;
  }
  // The whole doll, from the front.
  static GlCamera FullBody();

  static std::unique_ptr<GlOffscreenContext> context_;
  static std::unique_ptr<GlMeshRenderer> renderer_;
  static std::unique_ptr<GlRenderTarget> target_;
  static std::string skipReason_;
};
