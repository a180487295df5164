// Shared set-up for the art tests: the shipped catalogue and the wardrobe generated from it, made once
// per test program because generating every item takes a moment.
#pragma once

#include <string>

#include "art/art_catalogue.h"
#include "art/doll_art.h"
#include "art/wardrobe_art.h"

// The shipped catalogue (fails the calling test when it does not load).
const ArtCatalogue& ShippedCatalogue();
// The doll of the first catalogue entry and the whole wardrobe.
const DollArt& ShippedDoll();
const WardrobeArt& ShippedWardrobe();

// Every mesh the wardrobe and the doll produce, with a label for messages.
struct LabelledMesh {
  std::string label;
  const Mesh* mesh;
  const std::vector<std::string>* boneNames;  // null for rigid meshes
};
std::vector<LabelledMesh> AllSkinnedMeshes();
