// Where the doll stands: the play panel's placement (where the scene builds her, the level reset, the end of
// a dance; the camera frames her there) and the result screen's, each a position in scene units and a
// heading as angles in degrees about x, y and z.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/transform.h"

inline constexpr glm::vec3 kPlayDollPosition{5.56f, 0.17f, -8.795f};
inline constexpr glm::vec3 kPlayDollAngles{0, 5, 0};
inline constexpr glm::vec3 kResultDollPosition{5.0f, 0.02f, -9.0f};
inline constexpr glm::vec3 kResultDollAngles{0, -26, 0};

inline void PlaceDoll(Transform* doll, const glm::vec3& position, const glm::vec3& degrees) {
  if (!doll) return;
  doll->localPosition = position;
  doll->SetLocalEulerAngles(degrees);
}
