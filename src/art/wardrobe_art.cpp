#include "art/wardrobe_art.h"

#include "art/art_jobs.h"
#include "art/garment_generators.h"

const std::vector<GarmentArt>* WardrobeArt::Garments(WardrobeCategory category) const {
  switch (category) {
    case WardrobeCategory::Dress:
      return &dresses;
    case WardrobeCategory::Top:
      return &tops;
    case WardrobeCategory::Bottom:
      return &bottoms;
    case WardrobeCategory::Hair:
      return &hairs;
    case WardrobeCategory::Shoes:
      return &shoes;
    case WardrobeCategory::Eye:
      return &eyewear;
    default:
      return nullptr;
  }
}

const std::vector<AccessoryArt>* WardrobeArt::Accessories(WardrobeCategory category) const {
  switch (category) {
    case WardrobeCategory::Bag:
      return &bags;
    case WardrobeCategory::Earring:
      return &earrings;
    case WardrobeCategory::Necklace:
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
  auto garments = [&](WardrobeCategory c, std::vector<GarmentArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i] { out[i] = GenerateGarment(c, items[i]); });
  };
  auto accessories = [&](WardrobeCategory c, std::vector<AccessoryArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i] { out[i] = GenerateAccessory(c, items[i]); });
  };
  garments(WardrobeCategory::Dress, art.dresses);
  garments(WardrobeCategory::Top, art.tops);
  garments(WardrobeCategory::Bottom, art.bottoms);
  garments(WardrobeCategory::Hair, art.hairs);
  garments(WardrobeCategory::Shoes, art.shoes);
  garments(WardrobeCategory::Eye, art.eyewear);
  accessories(WardrobeCategory::Bag, art.bags);
  accessories(WardrobeCategory::Earring, art.earrings);
  accessories(WardrobeCategory::Necklace, art.necklaces);
  const auto& backgrounds = catalogue.Items(WardrobeCategory::Bg);
  art.backgrounds.resize(backgrounds.size());
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    jobs.push_back([&, i] {
      art.backgrounds[i] = GenerateBackground(backgrounds[i], backgroundWidth, backgroundHeight);
    });
  }
  RunArtJobs(jobs);
  return art;
}

std::string ArtIconName(WardrobeCategory category, int index) {
  std::string word(TargetWord(category));
  return word + "_" + std::to_string(index);
}
