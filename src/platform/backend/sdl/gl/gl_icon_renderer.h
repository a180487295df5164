// Renders item icons: an offscreen square target, a soft gradient backdrop, a camera that frames a given
// box from a given direction, and read-back to RGBA. What is drawn is up to the caller's draw function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/gl/gl_render_target.h"
#include "platform/render/picture_renderer.h"

struct GlIconView {
  glm::vec3 lo{-0.5f}, hi{0.5f};                // box to frame, world space
  glm::vec3 viewDirection{0.35f, 0.15f, 1.0f};  // from the box towards the camera
  float fovDegrees = 25;
  float margin = 1.12f;  // > 1 leaves room around the box
  // A mid-tone lilac, so both pale and dark items stand out.
  glm::vec4 backdropTop{0.84f, 0.78f, 0.92f, 1};
  glm::vec4 backdropBottom{0.70f, 0.64f, 0.84f, 1};
};

// The camera that frames `view` in a square image.
GlCamera FrameIconCamera(const GlIconView& view);
// The GL camera of a picture camera.
GlCamera ToGlCamera(const PictureCamera& camera);

class GlIconRenderer {
 public:
  // Creates the size x size target (4x multisampled).
  bool Create(int size, std::string* error = nullptr);
  // Clears to the backdrop, frames the box, calls draw() and reads the icon back (rows top to bottom).
  void Render(GlMeshRenderer& renderer, const GlIconView& view, const std::function<void()>& draw,
              std::vector<uint8_t>& rgba);
  // The same from a given camera and backdrop.
  void Render(GlMeshRenderer& renderer, const GlCamera& camera, const glm::vec4& backdropTop,
              const glm::vec4& backdropBottom, const std::function<void()>& draw, std::vector<uint8_t>& rgba);
  int size() const { return target_.width(); }

 private:
  GlRenderTarget target_;
};
