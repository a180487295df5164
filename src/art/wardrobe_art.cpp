/*
 * Builds the art of a whole catalogue by queuing one job per item and running the queue at the
 * end, and hands out the finished lists by category. Each job writes to a slot sized beforehand,
 * so item order does not depend on which job finishes first. When the caller does not keep
 * streams, a job drops its item's heavy data right after making it, leaving the small fields the
 * scene needs.
 */
#include "art/wardrobe_art.h"

#include "art/art_jobs.h"
#include "art/garment_generators.h"

// The pointer refers to a member of this object, so it is valid only as long as the `WardrobeArt`
// is.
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

void LetGoOfStreams(Mesh& mesh) {
  // Swapped with empty vectors, so the memory itself goes, not only the contents.
  std::vector<glm::vec3>().swap(mesh.positions);
  std::vector<glm::vec3>().swap(mesh.normals);
  std::vector<glm::vec4>().swap(mesh.colors);
  std::vector<glm::vec2>().swap(mesh.uvs);
  std::vector<glm::uvec4>().swap(mesh.boneIndices);
  std::vector<glm::vec4>().swap(mesh.boneWeights);
  std::vector<glm::mat4>().swap(mesh.bindPoses);
  std::vector<uint32_t>().swap(mesh.indices);
  std::vector<uint8_t>().swap(mesh.textureRgba);
  // Without this, a mesh whose streams had gone to the GPU could still count as made in
  // `HasStreams`, although its vectors are empty.
  mesh.released.reset();
  ++mesh.version;
}

WardrobeArt GenerateWardrobe(const ArtCatalogue& catalogue, int backgroundWidth, int backgroundHeight,
                             ItemStreams streams) {
  const bool keep = streams == ItemStreams::Keep;
  WardrobeArt art;
  // Every item is independent of the others: generate them on a few threads, each into its own slot,
  // so the result is the same as generating them one by one.
  std::vector<std::function<void()>> jobs;
  // The list is resized before its jobs are queued because they write through `out[i]`; growing it
  // later would move the slots. `c` and `i` are copied since they change or end before the jobs
  // run, while `items` and `out` refer to lists owned by the catalogue and `art`.
  auto garments = [&](WardrobeCategory c, std::vector<GarmentArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i, keep] {
        out[i] = GenerateGarment(c, items[i]);
        if (!keep) LetGoOfStreams(out[i].mesh);
      });
  };
  auto accessories = [&](WardrobeCategory c, std::vector<AccessoryArt>& out) {
    const auto& items = catalogue.Items(c);
    out.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      jobs.push_back([&, c, i, keep] {
        out[i] = GenerateAccessory(c, items[i]);
        if (!keep) LetGoOfStreams(out[i].mesh);
      });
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
    jobs.push_back([&, i, keep] {
      art.backgrounds[i] = GenerateBackground(backgrounds[i], backgroundWidth, backgroundHeight);
      // A picture has no mesh, so only its pixels are dropped; its width and height remain for the
      // scene.
      if (!keep) std::vector<uint8_t>().swap(art.backgrounds[i].rgba);
    });
  }
  // The jobs refer to `art` and the catalogue, so this call must not return before the last of
  // them has finished.
  RunArtJobs(jobs);
  return art;
}

std::string ArtIconName(WardrobeCategory category, int index) {
  std::string word(TargetWord(category));
  return word + "_" + std::to_string(index);
}
