// What the generators hand to the game: garments as skinned meshes with their authored bone lists,
// accessories as rigid meshes on one bone, and pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/mesh.h"
#include "platform/render/picture.h"

// A skinned garment. mesh.boneIndices index `boneNames`, which names a subset of the body's bones in the
// body's order, so re-targeting by name onto the body keeps every index valid.
struct GarmentArt {
  Mesh mesh;
  std::vector<std::string> boneNames;
  // Shoes: the wanted orientation of the left and right foot for this shoe's heel, relative to the Hips:
  // a foot's world rotation should become the Hips' world rotation times footTilt (a reference object
  // under the Hips with this local rotation gives that). Toes down for heels; identity otherwise.
  std::array<glm::quat, 2> footTilt{glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)};
  // Shoes: how far the doll must rise so the tilted shoe's sole meets the floor (metres; 0 when flat).
  float heelLift = 0;
};

// A rigid accessory: mesh positions are in the local space of bone `boneName` at rest (the bone's rest
// world matrix places it on the doll).
struct AccessoryArt {
  Mesh mesh;
  std::string boneName;
};

// An RGBA picture, rows top to bottom.
using ArtPicture = Picture;
