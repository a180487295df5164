// The doll's measurements: joint positions (left side; the right side mirrors x) and the profile keys of
// her body surface, in metres in model space (y up, facing +z). About eight heads tall with long legs.
#pragma once

#include <glm/glm.hpp>

struct DollProportions {
  // Joints.
  glm::vec3 hips{0, 0.965f, 0};
  glm::vec3 spine{0, 1.07f, -0.005f};
  glm::vec3 chest{0, 1.22f, -0.01f};
  glm::vec3 neck{0, 1.435f, -0.012f};
  glm::vec3 head{0, 1.505f, -0.005f};
  glm::vec3 shoulder{0.03f, 1.40f, -0.012f};
  glm::vec3 upperArm{0.146f, 1.392f, -0.015f};
  glm::vec3 elbow{0.232f, 1.121f, -0.022f};
  glm::vec3 wrist{0.318f, 0.892f, 0.004f};
  glm::vec3 handEnd{0.358f, 0.744f, 0.018f};
  glm::vec3 hipJoint{0.083f, 0.93f, 0.0f};
  glm::vec3 knee{0.073f, 0.51f, 0.006f};
  glm::vec3 ankle{0.066f, 0.076f, -0.016f};
  glm::vec3 toes{0.066f, 0.018f, 0.092f};

  // Head ellipsoid.
  glm::vec3 headCenter{0, 1.600f, 0.012f};
  glm::vec3 headRadii{0.086f, 0.108f, 0.095f};

  // Heights of the torso landmarks.
  float crotchY = 0.862f;
  float hipY = 0.95f;
  float waistY = 1.10f;
  float bustY = 1.272f;
  float armpitY = 1.365f;
  float shoulderY = 1.41f;
  float neckBaseY = 1.468f;
  float kneeY = 0.51f;
  float floorY = 0.0f;
};

// The one set of proportions every generator shares.
const DollProportions& Proportions();
