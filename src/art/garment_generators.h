// Generators of every wardrobe item from its catalogue entry. Deterministic: the same entry gives the
// same meshes and pictures.
#pragma once

#include "art/art_catalogue.h"
#include "art/garment_art.h"

// A garment of Dress, Top, Bottom, Hair, Shoes or Eye; other categories give an empty garment.
GarmentArt GenerateGarment(WardrobeCategory category, const CatalogueItem& item);
// A rigid accessory of Bag, Earring or Necklace; other categories give an empty accessory.
AccessoryArt GenerateAccessory(WardrobeCategory category, const CatalogueItem& item);
// A background picture (Bg) of the given size.
ArtPicture GenerateBackground(const CatalogueItem& item, int width, int height);

// Per-category generators behind GenerateGarment and GenerateAccessory.
GarmentArt GenerateDress(const CatalogueItem& item);
GarmentArt GenerateTop(const CatalogueItem& item);
GarmentArt GenerateBottom(const CatalogueItem& item);
GarmentArt GenerateHair(const CatalogueItem& item);
GarmentArt GenerateShoes(const CatalogueItem& item);
GarmentArt GenerateEyewear(const CatalogueItem& item);
AccessoryArt GenerateBag(const CatalogueItem& item);
AccessoryArt GenerateEarrings(const CatalogueItem& item);
AccessoryArt GenerateNecklace(const CatalogueItem& item);
