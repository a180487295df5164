#include "art/garment_generators.h"

GarmentArt GenerateGarment(ArtCategory category, const CatalogueItem& item) {
  switch (category) {
    case ArtCategory::Dress:
      return GenerateDress(item);
    case ArtCategory::Top:
      return GenerateTop(item);
    case ArtCategory::Bottom:
      return GenerateBottom(item);
    case ArtCategory::Hair:
      return GenerateHair(item);
    case ArtCategory::Shoes:
      return GenerateShoes(item);
    case ArtCategory::Eye:
      return GenerateEyewear(item);
    default:
      return {};
  }
}

AccessoryArt GenerateAccessory(ArtCategory category, const CatalogueItem& item) {
  switch (category) {
    case ArtCategory::Bag:
      return GenerateBag(item);
    case ArtCategory::Earring:
      return GenerateEarrings(item);
    case ArtCategory::Necklace:
      return GenerateNecklace(item);
    default:
      return {};
  }
}
