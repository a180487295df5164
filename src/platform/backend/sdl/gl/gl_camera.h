// A perspective camera for the mesh renderer: view and projection from a position, a target and a
// vertical field of view.
#pragma once

#include <glm/glm.hpp>

struct GlCamera {
  glm::vec3 position{0, 1, 4};
  glm::vec3 target{0, 1, 0};
  glm::vec3 up{0, 1, 0};
  float fovDegrees = 30;  // vertical
  float nearPlane = 0.05f;
  float farPlane = 100;

  // World to camera.
  glm::mat4 View() const;
  // Camera to clip space for a viewport of the given width / height.
  glm::mat4 Projection(float aspect) const;
  // Projection * View.
  glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }
};
