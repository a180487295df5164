// The doll: her skeleton, her body as one skinned mesh over the whole skeleton (face painted into the
// body's picture), the two modest base layers Bikini_Top and Bikini_Bottom, and her own default hair.
#pragma once

#include "art/art_catalogue.h"
#include "art/art_skeleton.h"
#include "art/garment_art.h"

struct DollArt {
  ArtSkeleton skeleton;
  Mesh body;                           // bone list = the whole skeleton, in skeleton order
  std::vector<std::string> boneNames;  // the body's bone list
  GarmentArt bikiniTop;                // camisole-like top
  GarmentArt bikiniBottom;             // shorts-like bottom
  GarmentArt defaultHair;              // the doll's own hair in her hair colour
};

// Builds the doll in the colours of `look`. Deterministic.
DollArt GenerateDoll(const DollLook& look);
