// The whole wardrobe's art generated from the catalogue: per category, one garment, accessory or
// picture per item in item-index order, and the icon name of every item.
#pragma once

#include <string>
#include <vector>

#include "art/art_catalogue.h"
#include "art/garment_art.h"

struct WardrobeArt {
  std::vector<GarmentArt> dresses, tops, bottoms, hairs, shoes, eyewear;
  std::vector<AccessoryArt> bags, earrings, necklaces;
  std::vector<ArtPicture> backgrounds;

  // The garments of Dress, Top, Bottom, Hair, Shoes or Eye; null for the other categories.
  const std::vector<GarmentArt>* Garments(WardrobeCategory category) const;
  // The accessories of Bag, Earring or Necklace; null for the other categories.
  const std::vector<AccessoryArt>* Accessories(WardrobeCategory category) const;
};

// Whether generated items keep their vertex streams and pixels, or only what the scene is built from
// (the mesh's name, a garment's bone list, foot tilt and heel lift, an accessory's bone, a picture's size),
// their streams let go of as soon as each item is made so they never all exist at once.
enum class ItemStreams { Keep, LetGo };

// Generates every item of the catalogue; backgrounds at the given picture size.
WardrobeArt GenerateWardrobe(const ArtCatalogue& catalogue, int backgroundWidth = 540,
                             int backgroundHeight = 960, ItemStreams streams = ItemStreams::Keep);

// Frees a mesh's vertex streams, bind poses, triangles and pixels (their memory too), keeping its name,
// texture size and closed flag, and bumps its version so a renderer does not take it for the old one.
// The mesh is no longer made, even when its streams had only gone to the GPU.
void LetGoOfStreams(Mesh& mesh);
// True while a mesh's triangles are made: in its streams, or on the GPU only (Mesh::ReleaseStreams).
inline bool HasStreams(const Mesh& mesh) {
  return mesh.IsReleased() || (!mesh.positions.empty() && !mesh.indices.empty());
}

// Name of an item's icon picture: the category word ("Goggles" for eyewear, as target looks name it),
// "_" and the item index, e.g. "Dress_0", "Goggles_3".
std::string ArtIconName(WardrobeCategory category, int index);
