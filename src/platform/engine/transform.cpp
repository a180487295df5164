#include "platform/engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"

Transform* Transform::Parent() const {
  GameObject* p = GetGameObject() ? GetGameObject()->Parent() : nullptr;
  return p ? p->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

glm::vec3 Transform::Position() const {
  Transform* p = Parent();
  return p ? glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition, 1)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = Parent();
  localPosition = p ? glm::vec3(glm::inverse(p->LocalToWorldMatrix()) * glm::vec4(world, 1)) : world;
}

glm::quat Transform::Rotation() const {
  glm::quat q = localRotation;
  for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = Parent();
  localRotation = p ? glm::inverse(p->Rotation()) * world : world;
}

void Transform::Rotate(const glm::vec3& degrees, bool worldSpace) {
  glm::quat turn = QuatFromEuler(degrees);
  if (worldSpace)
    SetRotation(turn * Rotation());
  else
    localRotation = localRotation * turn;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
  // glm's quatLookAt looks down -z; the game's forward is +z.
  SetRotation(glm::quatLookAtLH(dir, u));
}

glm::quat Transform::QuatFromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 359.9995f) w = 0;
  // Clean up the rounding noise of the round trip so 20 reads as 20, not 19.99999.
  float rounded = std::round(w * 1000.0f) / 1000.0f;
  return std::abs(rounded - w) < 2e-4f ? rounded : w;
}
}  // namespace

glm::vec3 Transform::EulerFromQuat(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  // Rotation matrix of q = qy * qx * qz; extract x first from the element that only depends on it.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: heading and roll share one axis; put it all on y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
