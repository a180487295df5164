// The wardrobe catalogue (content/wardrobe.json), the one reader of that file for the game and its art: the
// dolls and, per category in the game's fixed order, the items with their names and the parameters that
// generate their look. A bad document gives an error text, never a throw. The game reads it once per
// process through DollArtCache::Shared().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "state/wardrobe_category.h"

// One doll's colouring (display-space RGB, alpha 1).
struct DollLook {
  std::string name;
  glm::vec4 skin{1};
  glm::vec4 hair{1};
  glm::vec4 eyes{1};
  glm::vec4 lips{1};
};

// The parameters that generate one item. Every field has a default; which fields matter depends on the
// category (heel for shoes, frame and lensTint for eyewear, scene for backgrounds ...).
struct ItemLook {
  std::string shape;  // shape family, one of ArtShapeNames(category)
  glm::vec4 primary{0.9f, 0.9f, 0.9f, 1};
  glm::vec4 secondary{1};
  glm::vec4 accent{0.85f, 0.7f, 0.3f, 1};       // trims, bows, buttons, metal parts
  std::string pattern = "solid";                // one of ArtPatternNames()
  float patternScale = 1;                       // size of the pattern's motifs, 1 = natural size
  float length = 0.5f;                          // 0 shortest .. 1 longest the shape family allows
  float flare = 0.3f;                           // 0 fitted .. 1 widest
  std::string sleeves = "none";                 // one of ArtSleeveNames()
  std::string neckline = "round";               // one of ArtNecklineNames()
  float heel = 0;                               // shoes: heel height in metres (0 .. 0.12)
  std::string frame = "round";                  // eyewear: one of ArtFrameNames()
  glm::vec4 lensTint{0.7f, 0.8f, 0.9f, 0.25f};  // eyewear: lens colour, alpha = opacity
  std::string bangs = "none";                   // hair: one of ArtBangsNames()
  std::vector<std::string> details;             // extra trims, each one of ArtDetailNames()
  std::string scene;                            // backgrounds: one of ArtSceneNames()
};

struct CatalogueItem {
  std::string name;
  ItemLook look;
};

struct CatalogueCategory {
  std::string word;
  std::vector<CatalogueItem> items;
};

struct ArtCatalogue {
  std::vector<DollLook> dolls;
  std::vector<CatalogueCategory> categories;  // exactly ten, in kWardrobeCategories order

  // The category's items; empty when the catalogue is not loaded.
  const std::vector<CatalogueItem>& Items(WardrobeCategory category) const;
  int ItemCount(WardrobeCategory category) const { return static_cast<int>(Items(category).size()); }
};

// Outcome of reading a catalogue: on failure `error` says where the document is wrong.
struct ArtCatalogueResult {
  bool ok = false;
  std::string error;
  ArtCatalogue catalogue;
};

// Reads a catalogue from JSON text; never throws.
ArtCatalogueResult ParseArtCatalogue(std::string_view text);
// Reads the catalogue file at `path`; a missing or unreadable file is an error result.
ArtCatalogueResult LoadArtCatalogue(const std::string& path);
// The catalogue shipped with the game, in the build's content folder (the game itself reads the one in its
// installed content folder, through DollArtCache::Shared()).
std::string DefaultArtCataloguePath();

// Accepted values of the enumerated look fields.
const std::vector<std::string>& ArtShapeNames(WardrobeCategory category);
const std::vector<std::string>& ArtPatternNames();
const std::vector<std::string>& ArtSleeveNames();
const std::vector<std::string>& ArtNecklineNames();
const std::vector<std::string>& ArtFrameNames();
const std::vector<std::string>& ArtBangsNames();
const std::vector<std::string>& ArtDetailNames();
const std::vector<std::string>& ArtSceneNames();
