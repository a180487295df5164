// Position, rotation and scale of an object relative to its parent. Rotations are quaternions; Euler angles
// are in degrees, applied about z, then x, then y (so y is the heading, the way the doll turns).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"

class Transform : public Component {
 public:
  glm::vec3 localPosition{0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1};

  Transform* Parent() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);

  glm::vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }
  glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

  // Turns by Euler angles about the object's own axes (self) or the world axes.
  void Rotate(const glm::vec3& degrees, bool worldSpace = false);
  // Turns the object so that its forward (+z) axis points at `target`, keeping world up as up.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

  static glm::quat QuatFromEuler(const glm::vec3& degrees);
  // Angles in 0..360, as an editor would show them.
  static glm::vec3 EulerFromQuat(const glm::quat& q);
};
