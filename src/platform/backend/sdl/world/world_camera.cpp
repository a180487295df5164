/*
 * Converts the scene camera to a position, target and up vector, supplies a fallback view, and
 * maps world points to pixels through the camera's view-projection.
 */
#include "platform/backend/sdl/world/world_camera.h"

#include "platform/engine/transform.h"
#include "platform/render/camera.h"

GlCamera GlCameraFromScene(const Camera& camera) {
  const Transform* t = camera.GetTransform();
  const glm::vec3 position = t->Position();
  const glm::quat rotation = t->Rotation();
  GlCamera out;
  out.position = position;
  // One unit along the rotated +z axis; only the direction matters for the view.
  out.target = position + rotation * glm::vec3(0, 0, 1);
  out.up = rotation * glm::vec3(0, 1, 0);
  out.fovDegrees = camera.fieldOfView;
  out.nearPlane = camera.nearPlane;
  out.farPlane = camera.farPlane;
  return out;
}

GlCamera DefaultWorldCamera() {
  GlCamera camera;
  camera.position = glm::vec3(0.0f, 0.95f, 4.6f);
  camera.target = glm::vec3(0.0f, 0.88f, 0.0f);
  camera.fovDegrees = 27;
  return camera;
}

glm::vec3 ProjectToImage(const GlCamera& camera, int width, int height, const glm::vec3& world) {
  const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
  const glm::vec4 clip = camera.ViewProjection(aspect) * glm::vec4(world, 1);
  // A point in the camera's plane has w = 0; the tiny divisor avoids dividing by zero, while the
  // returned depth stays 0.
  const float w = clip.w != 0 ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // Image y runs downwards, so ndc y = 1 gives 0 and -1 gives height.
  return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height), clip.w};
}
