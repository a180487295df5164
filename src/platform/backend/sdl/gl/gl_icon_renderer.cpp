/*
 * Draws a picture into an offscreen square target and copies its pixels out. A view is first
 * turned into a camera by the shared picture framing, and from there both ways of rendering run
 * the same steps. Create comes first, since the target's size sets the viewport and aspect.
 */
#include "platform/backend/sdl/gl/gl_icon_renderer.h"

#include "platform/render/picture_renderer.h"

GlCamera ToGlCamera(const PictureCamera& c) {
  GlCamera camera;
  camera.position = c.position;
  camera.target = c.target;
  camera.up = c.up;
  camera.fovDegrees = c.fovDegrees;
  camera.nearPlane = c.nearPlane;
  camera.farPlane = c.farPlane;
  return camera;
}

GlCamera FrameIconCamera(const GlIconView& view) {
  return ToGlCamera(FramePictureCamera(view.lo, view.hi, view.viewDirection, view.fovDegrees, view.margin));
}

bool GlIconRenderer::Create(int size, std::string* error) {
  return target_.Create(size, size, 4, error);
}

void GlIconRenderer::Render(GlMeshRenderer& renderer, const GlIconView& view,
                            const std::function<void()>& draw, std::vector<uint8_t>& rgba) {
  Render(renderer, FrameIconCamera(view), view.backdropTop, view.backdropBottom, draw, rgba);
}

void GlIconRenderer::Render(GlMeshRenderer& renderer, const GlCamera& camera, const glm::vec4& backdropTop,
                            const glm::vec4& backdropBottom, const std::function<void()>& draw,
                            std::vector<uint8_t>& rgba) {
  target_.Bind();
  renderer.BeginFrame(camera, target_.width(), target_.height());
  renderer.Clear(backdropBottom);
  // The backdrop neither tests nor writes depth: drawn after the caller's meshes it would cover
  // them, drawn before it leaves the cleared depth for them.
  renderer.DrawBackdrop(backdropTop, backdropBottom);
  if (draw) draw();
  target_.ReadPixels(rgba);
}
