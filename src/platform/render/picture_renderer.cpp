/*
 * Places a perspective camera so that a whole box fits a square picture, by projecting the box's
 * corners onto the camera's axes.
 */
#include "platform/render/picture_renderer.h"

#include <algorithm>
#include <cmath>

PictureCamera FramePictureCamera(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& viewDirection,
                                 float fovDegrees, float margin) {
  const glm::vec3 center = (lo + hi) * 0.5f;
  const glm::vec3 dir = glm::normalize(viewDirection);
  // Near-vertical views take -Z as up, since +Y would be almost parallel to dir and its cross
  // product close to zero.
  const glm::vec3 up = std::fabs(dir.y) > 0.95f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(up, dir));
  const glm::vec3 camUp = glm::cross(dir, right);
  const float tanHalf = std::tan(glm::radians(fovDegrees) * 0.5f);
  // The nearest distance at which every corner of the box fits, plus the margin.
  float distance = 0.01f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const glm::vec3 d = corner - center;
    const float towards = glm::dot(d, dir);
    const float spread = std::max(std::fabs(glm::dot(d, right)), std::fabs(glm::dot(d, camUp)));
    // A corner nearer the camera by `towards` needs that much more distance: a -1..1 box seen
    // along +Z at 90 degrees with margin 1.12 gives 1 + 1.12 / 1 = 2.12.
    distance = std::max(distance, towards + spread * margin / tanHalf);
  }
  PictureCamera camera;
  camera.position = center + dir * distance;
  camera.target = center;
  camera.up = camUp;
  camera.fovDegrees = fovDegrees;
  camera.nearPlane = std::max(0.005f, distance * 0.05f);
  camera.farPlane = distance * 4 + 1;
  return camera;
}
