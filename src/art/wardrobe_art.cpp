#include "art/wardrobe_art.h"

#include "art/art_jobs.h"
#include "art/garment_generators.h"

const std::vector<GarmentArt>* WardrobeArt::Garments(ArtCategory category) const {
  switch (category) {
    case ArtCategory::Dress:
      return &dresses;
    case ArtCategory::Top:
      return &tops;
    case ArtCategory::Bottom:
      return &bottoms;
    case ArtCategory::Hair:
      return &hairs;
    case ArtCategory::Shoes:
      return &shoes;
    case ArtCategory::Eye:
      return &eyewear;
    default:
      return nullptr;
  }
}

const std::vector<AccessoryArt>* WardrobeArt::Accessories(ArtCategory category) const {
  switch (category) {
    case ArtCategory::Bag:
      return &bags;
    case ArtCategory::Earring:
      return &earrings;
    case ArtCategory::Necklace:
      return &necklaces;
    default:
      return nullptr;
  }
}

WardrobeArt GenerateWardrobe(const ArtCatalogue& catalogue, int backgroundWidth, int backgroundHeight) {
  WardrobeArt art;
  // Every item is independent of the others: generate them on a few threads, each into its own slot,
  // so the result is the same as generating them one by one.
  std::vector<std::function<void()>> jobs;
  auto garments = [&](ArtCategory c, std::vector<GarmentArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i] { out[i] = GenerateGarment(c, items[i]); });
  };
  auto accessories = [&](ArtCategory c, std::vector<AccessoryArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i] { out[i] = GenerateAccessory(c, items[i]); });
  };
  garments(ArtCategory::Dress, art.dresses);
  garments(ArtCategory::Top, art.tops);
  garments(ArtCategory::Bottom, art.bottoms);
  garments(ArtCategory::Hair, art.hairs);
  garments(ArtCategory::Shoes, art.shoes);
  garments(ArtCategory::Eye, art.eyewear);
  accessories(ArtCategory::Bag, art.bags);
  accessories(ArtCategory::Earring, art.earrings);
  accessories(ArtCategory::Necklace, art.necklaces);
  const auto& backgrounds = catalogue.Items(ArtCategory::Bg);
  art.backgrounds.resize(backgrounds.size());
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    jobs.push_back([&, i] {
      art.backgrounds[i] = GenerateBackground(backgrounds[i], backgroundWidth, backgroundHeight);
    });
  }
  RunArtJobs(jobs);
  return art;
}

std::string ArtIconName(ArtCategory category, int index) {
  std::string word = category == ArtCategory::Eye ? "Goggles" : kArtCategoryWords[int(category)];
  return word + "_" + std::to_string(index);
}
