/*
 * Routes a catalogue item to its category's generator through two separate switches, one for
 * skinned garments and one for rigid accessories, so a category handed to the wrong function falls
 * to the default and comes back as an empty result, not an error.
 */
#include "art/garment_generators.h"

GarmentArt GenerateGarment(WardrobeCategory category, const CatalogueItem& item) {
  switch (category) {
    case WardrobeCategory::Dress:
      return GenerateDress(item);
    case WardrobeCategory::Top:
      return GenerateTop(item);
    case WardrobeCategory::Bottom:
      return GenerateBottom(item);
    case WardrobeCategory::Hair:
      return GenerateHair(item);
    case WardrobeCategory::Shoes:
      return GenerateShoes(item);
    case WardrobeCategory::Eye:
      return GenerateEyewear(item);
    default:
      return {};
  }
}

AccessoryArt GenerateAccessory(WardrobeCategory category, const CatalogueItem& item) {
  switch (category) {
    case WardrobeCategory::Bag:
      return GenerateBag(item);
    case WardrobeCategory::Earring:
      return GenerateEarrings(item);
    case WardrobeCategory::Necklace:
      return GenerateNecklace(item);
    default:
      return {};
  }
}
