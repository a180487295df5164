#include "platform/backend/sdl/gl/gl_icon_renderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

GlCamera FrameIconCamera(const GlIconView& view) {
  glm::vec3 center = (view.lo + view.hi) * 0.5f;
  glm::vec3 dir = glm::normalize(view.viewDirection);
  glm::vec3 up = std::fabs(dir.y) > 0.95f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  glm::vec3 right = glm::normalize(glm::cross(up, dir));
  glm::vec3 camUp = glm::cross(dir, right);
  float tanHalf = std::tan(glm::radians(view.fovDegrees) * 0.5f);
  // The nearest distance at which every corner of the box fits, plus the margin.
  float distance = 0.01f;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1) ? view.hi.x : view.lo.x, (i & 2) ? view.hi.y : view.lo.y,
                     (i & 4) ? view.hi.z : view.lo.z);
    glm::vec3 d = corner - center;
    float towards = glm::dot(d, dir);
    float spread = std::max(std::fabs(glm::dot(d, right)), std::fabs(glm::dot(d, camUp)));
    distance = std::max(distance, towards + spread * view.margin / tanHalf);
  }
  GlCamera camera;
  camera.position = center + dir * distance;
  camera.target = center;
  camera.up = camUp;
  camera.fovDegrees = view.fovDegrees;
  camera.nearPlane = std::max(0.005f, distance * 0.05f);
  camera.farPlane = distance * 4 + 1;
  return camera;
}

bool GlIconRenderer::Create(int size, std::string* error) {
  return target_.Create(size, size, 4, error);
}

void GlIconRenderer::Render(GlMeshRenderer& renderer, const GlIconView& view,
                            const std::function<void()>& draw, std::vector<uint8_t>& rgba) {
  target_.Bind();
  renderer.BeginFrame(FrameIconCamera(view), target_.width(), target_.height());
  renderer.Clear(view.backdropBottom);
  renderer.DrawBackdrop(view.backdropTop, view.backdropBottom);
  if (draw) draw();
  target_.ReadPixels(rgba);
}
