/*
 * Computes both matrices from the camera's fields on each call.
 */
#include "platform/backend/sdl/gl/gl_camera.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 GlCamera::View() const {
  return glm::lookAt(position, target, up);
}

glm::mat4 GlCamera::Projection(float aspect) const {
  // glm divides by the aspect, so zero or less becomes 1.
  return glm::perspective(glm::radians(fovDegrees), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}
