/*
 * Turns a doll, its wardrobe and an outfit into draw calls, and measures garments and meshes for
 * framing. Pose stores the bone world matrices that Draw and AccessoryModel read afterwards; until
 * the first Pose they hold the rest pose. Skinned meshes share one palette, rebuilt from the
 * current matrices before each draw, while accessories follow a single bone rigidly. The doll,
 * wardrobe and renderer are held by reference, so they have to outlive the scene.
 */
#include "preview_scene.h"

#include <glm/gtc/matrix_transform.hpp>

PreviewScene::PreviewScene(const DollArt& doll, const WardrobeArt& wardrobe, GlMeshRenderer& renderer)
    : doll_(doll), wardrobe_(wardrobe), renderer_(renderer) {
  restWorld_ = RestWorldMatrices(doll.skeleton);
  world_ = restWorld_;
  // Textures keep the wardrobe's order, so an outfit's background index works for both lists.
  backgrounds_.resize(wardrobe.backgrounds.size());
  for (size_t i = 0; i < wardrobe.backgrounds.size(); ++i) {
    const ArtPicture& p = wardrobe.backgrounds[i];
    backgrounds_[i].Upload(p.width, p.height, p.rgba.data());
  }
}

void PreviewScene::Pose(const AnimationClip* clip, float time, const Outfit& outfit) {
  ArtPose pose = clip ? SampleClip(doll_.skeleton, *clip, time) : RestPose(doll_.skeleton);
  float lift = 0;
  int shoes = outfit[WardrobeCategory::Shoes];
  if (shoes >= 0 && size_t(shoes) < wardrobe_.shoes.size()) lift = wardrobe_.shoes[size_t(shoes)].heelLift;
  // The lift has to enter the local pose before PoseWorld, which computes world_ from it. The foot
  // tilt works on the finished matrices, so it comes after.
  pose.position[0].y += lift;
  world_ = PoseWorld(doll_.skeleton, pose);
  if (shoes >= 0 && size_t(shoes) < wardrobe_.shoes.size()) {
    ApplyFootTilt(doll_.skeleton, pose, wardrobe_.shoes[size_t(shoes)].footTilt, world_);
  }
}

void PreviewScene::DrawSkinnedGarment(const GarmentArt& garment, const GlMaterial& material) {
  // Bone lists and bind poses belong to each mesh, so a palette built for one garment cannot be
  // reused for the next.
  BuildPalette(doll_.skeleton, world_, garment.boneNames, garment.mesh.bindPoses, palette_);
  renderer_.DrawSkinned(garment.mesh, palette_, material);
}

void PreviewScene::Draw(const Outfit& outfit, bool withBackground) {
  int bg = outfit[WardrobeCategory::Bg];
  if (withBackground && bg >= 0 && size_t(bg) < backgrounds_.size())
    renderer_.DrawPicture(backgrounds_[size_t(bg)]);
  GlMaterial plain;
  BuildPalette(doll_.skeleton, world_, doll_.boneNames, doll_.body.bindPoses, palette_);
  renderer_.DrawSkinned(doll_.body, palette_, plain);
  auto pick = [&](WardrobeCategory c, const std::vector<GarmentArt>& list) -> const GarmentArt* {
    int i = outfit[c];
    return i >= 0 && size_t(i) < list.size() ? &list[size_t(i)] : nullptr;
  };
  const GarmentArt* dress = pick(WardrobeCategory::Dress, wardrobe_.dresses);
  // A dress hides both halves: with dress 2 and top 1 worn, only the dress is drawn, and neither
  // bikini piece. Without a dress, each missing half falls back to its own bikini piece.
  const GarmentArt* top = dress ? nullptr : pick(WardrobeCategory::Top, wardrobe_.tops);
  const GarmentArt* bottom = dress ? nullptr : pick(WardrobeCategory::Bottom, wardrobe_.bottoms);
  if (!dress && !top) DrawSkinnedGarment(doll_.bikiniTop, plain);
  if (!dress && !bottom) DrawSkinnedGarment(doll_.bikiniBottom, plain);
  if (bottom) DrawSkinnedGarment(*bottom, plain);
  if (top) DrawSkinnedGarment(*top, plain);
  if (dress) DrawSkinnedGarment(*dress, plain);
  if (const GarmentArt* shoes = pick(WardrobeCategory::Shoes, wardrobe_.shoes))
    DrawSkinnedGarment(*shoes, plain);
  const GarmentArt* hair = pick(WardrobeCategory::Hair, wardrobe_.hairs);
  DrawSkinnedGarment(hair ? *hair : doll_.defaultHair, plain);
  auto accessory = [&](WardrobeCategory c, const std::vector<AccessoryArt>& list) {
    int i = outfit[c];
    if (i >= 0 && size_t(i) < list.size())
      renderer_.DrawRigid(list[size_t(i)].mesh, AccessoryModel(list[size_t(i)]), plain);
  };
  accessory(WardrobeCategory::Necklace, wardrobe_.necklaces);
  accessory(WardrobeCategory::Earring, wardrobe_.earrings);
  accessory(WardrobeCategory::Bag, wardrobe_.bags);
  if (const GarmentArt* eye = pick(WardrobeCategory::Eye, wardrobe_.eyewear)) {
    GlMaterial glass;
    glass.transparent = true;
    DrawSkinnedGarment(*eye, glass);
  }
}

glm::mat4 PreviewScene::AccessoryModel(const AccessoryArt& accessory) const {
  // An unknown bone name gives the identity matrix, which leaves the mesh at the model origin.
  int b = doll_.skeleton.Find(accessory.boneName);
  return b >= 0 ? world_[size_t(b)] : glm::mat4(1);
}

void PreviewScene::DrawGarment(const GarmentArt& garment) {
  GlMaterial material;
  material.transparent = true;
  // DrawSkinnedGarment reads world_, so the rest pose is swapped in for this one draw and the
  // doll's current pose is put back afterwards.
  std::vector<glm::mat4> saved = world_;
  world_ = restWorld_;
  // Shoes show the foot pose they are made for.
  ApplyFootTilt(doll_.skeleton, RestPose(doll_.skeleton), garment.footTilt, world_);
  DrawSkinnedGarment(garment, material);
  world_ = saved;
}

// Repeats DrawGarment's posing on local copies and skins the vertices on the CPU, so a change to
// how DrawGarment poses has to be made here too.
void PreviewScene::GarmentBounds(const GarmentArt& garment, glm::vec3& lo, glm::vec3& hi) const {
  std::vector<glm::mat4> world = restWorld_;
  ApplyFootTilt(doll_.skeleton, RestPose(doll_.skeleton), garment.footTilt, world);
  std::vector<glm::mat4> palette;
  BuildPalette(doll_.skeleton, world, garment.boneNames, garment.mesh.bindPoses, palette);
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  const Mesh& m = garment.mesh;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    glm::mat4 skin(0);
    // The weights are not normalised: if a vertex's four weights summed to 0.5, the point would
    // land halfway to the origin.
    for (int k = 0; k < 4; ++k) skin += palette[m.boneIndices[i][k]] * m.boneWeights[i][k];
    glm::vec3 p = glm::vec3(skin * glm::vec4(m.positions[i], 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (m.positions.empty()) lo = hi = glm::vec3(0);
}

void PreviewScene::DrawAccessory(const AccessoryArt& accessory) {
  // Looks in restWorld_ rather than calling AccessoryModel, which would follow the last Pose.
  int b = doll_.skeleton.Find(accessory.boneName);
  glm::mat4 model = b >= 0 ? restWorld_[size_t(b)] : glm::mat4(1);
  renderer_.DrawRigid(accessory.mesh, model, GlMaterial{});
}

void PreviewScene::Bounds(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  // The box starts inside out, so the first vertex sets both corners. Every vertex is transformed,
  // not just the corners of a box, which keeps the result tight under rotation.
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (const auto& p : mesh.positions) {
    glm::vec3 w = glm::vec3(model * glm::vec4(p, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  if (mesh.positions.empty()) lo = hi = glm::vec3(0);
}
