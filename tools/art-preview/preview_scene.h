// Draws a dressed doll for the art preview: which item of each category is worn, posing by clip, and the
// draw order (background, body, base layers, garments, accessories, then the see-through eyewear).
#pragma once

#include <array>
#include <vector>

#include "art/art_pose.h"
#include "art/doll_art.h"
#include "art/wardrobe_art.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"

// Item index per category (the game's category order); -1 = not worn. Hair -1 wears the doll's own hair.
struct Outfit {
  std::array<int, 10> item{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int& operator[](WardrobeCategory c) { return item[size_t(c)]; }
  int operator[](WardrobeCategory c) const { return item[size_t(c)]; }
};

class PreviewScene {
 public:
  PreviewScene(const DollArt& doll, const WardrobeArt& wardrobe, GlMeshRenderer& renderer);

  // Bone world matrices for a pose sampled from `clip` at `time` (rest pose when clip is null), with the
  // worn shoes' foot tilt applied; also lifts the doll so heeled soles meet the floor.
  void Pose(const AnimationClip* clip, float time, const Outfit& outfit);
  // Draws the outfit on the posed doll; the background picture when one is worn and `withBackground`.
  void Draw(const Outfit& outfit, bool withBackground);
  // Draws one garment alone in its rest pose.
  void DrawGarment(const GarmentArt& garment);
  // Draws one accessory alone at its bone's rest place.
  void DrawAccessory(const AccessoryArt& accessory);

  const std::vector<glm::mat4>& world() const { return world_; }
  // Bounds of a garment as DrawGarment shows it.
  void GarmentBounds(const GarmentArt& garment, glm::vec3& lo, glm::vec3& hi) const;
  // Model-space bounds of a mesh placed by a model matrix.
  static void Bounds(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi);
  glm::mat4 AccessoryModel(const AccessoryArt& accessory) const;

 private:
  void DrawSkinnedGarment(const GarmentArt& garment, const GlMaterial& material);

  const DollArt& doll_;
  const WardrobeArt& wardrobe_;
  GlMeshRenderer& renderer_;
  std::vector<glm::mat4> world_;
  std::vector<glm::mat4> restWorld_;
  std::vector<glm::mat4> palette_;
  std::vector<GlTexture> backgrounds_;
  glm::mat4 root_{1};
};
