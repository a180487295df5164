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

// Generates every item of the catalogue; backgrounds at the given picture size.
WardrobeArt GenerateWardrobe(const ArtCatalogue& catalogue, int backgroundWidth = 540,
                             int backgroundHeight = 960);

// Name of an item's icon picture: the category word ("Goggles" for eyewear, as target looks name it),
// "_" and the item index, e.g. "Dress_0", "Goggles_3".
std::string ArtIconName(WardrobeCategory category, int index);
