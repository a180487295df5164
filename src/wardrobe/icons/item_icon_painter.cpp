#include "wardrobe/icons/item_icon_painter.h"

#include <algorithm>
#include <vector>

#include "art/art_pose.h"
#include "art/art_skeleton.h"

namespace {

// Bone matrices of the rest pose, with the feet turned for the garment's heel.
std::vector<glm::mat4> GarmentWorld(const ArtSkeleton& skeleton, const GarmentArt& garment) {
  std::vector<glm::mat4> world = RestWorldMatrices(skeleton);
  ApplyFootTilt(skeleton, RestPose(skeleton), garment.footTilt, world);
  return world;
}

void SkinnedBounds(const Mesh& m, const std::vector<glm::mat4>& palette, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    glm::mat4 skin(0);
    for (int k = 0; k < 4; ++k) {
      const uint32_t b = m.boneIndices[i][k];
      if (m.boneWeights[i][k] > 0 && b < palette.size()) skin += palette[b] * m.boneWeights[i][k];
    }
    const glm::vec3 p = glm::vec3(skin * glm::vec4(m.positions[i], 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

glm::vec3 IconViewDirection(WardrobeCategory c) {
  switch (c) {
    case WardrobeCategory::Shoes:
      return {0.9f, 0.35f, 0.65f};
    case WardrobeCategory::Hair:
      return {0.45f, 0.1f, 1.0f};
    case WardrobeCategory::Eye:
      return {0.25f, 0.05f, 1.0f};
    default:
      return {0.3f, 0.12f, 1.0f};
  }
}

Picture CropSquare(int width, int height, const uint8_t* rgba, int size) {
  Picture out;
  out.width = out.height = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 255);
  const int side = std::min(width, height);
  if (side <= 0 || size <= 0) return out;
  const int x0 = (width - side) / 2, y0 = (height - side) / 2;
  for (int y = 0; y < size; ++y) {
    const int sy0 = y0 + y * side / size, sy1 = std::max(sy0 + 1, y0 + (y + 1) * side / size);
    for (int x = 0; x < size; ++x) {
      const int sx0 = x0 + x * side / size, sx1 = std::max(sx0 + 1, x0 + (x + 1) * side / size);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += rgba[(static_cast<size_t>(sy) * width + sx) * 4 + c];
      const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
      for (int c = 0; c < 4; ++c)
        out.rgba[(static_cast<size_t>(y) * size + x) * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

bool ItemIconPainter::PaintBackground(int index, Picture& out) const {
  MeshPtr quad = art_.BackgroundQuad(index);
  if (!quad) return false;
  art_.Hold(WardrobeCategory::Bg, index);
  // Worn, its pixels may be on the GPU only: they are made again for the crop.
  quad->MakeStreamsAgain();
  const bool painted = quad->HasTexture();
  if (painted) out = CropSquare(quad->textureWidth, quad->textureHeight, quad->textureRgba.data(), size_);
  art_.LetGo(WardrobeCategory::Bg, index);
  return painted;
}

bool ItemIconPainter::PaintPortrait(const DollMeshes& doll, Picture& out, std::string* error) {
  if (!doll.art || !doll.body || !doll.defaultHair) return false;
  // The picture renderer uploads from the streams, which a doll on screen may have let go.
  doll.body->MakeStreamsAgain();
  doll.defaultHair->MakeStreamsAgain();
  const ArtSkeleton& skeleton = DollSkeleton();
  const std::vector<glm::mat4> world = RestWorldMatrices(skeleton);
  PictureRequest request;
  request.size = size_;
  request.backdropTop = kIconBackdropTop;
  request.backdropBottom = kIconBackdropBottom;
  PictureDraw body, hair;
  body.mesh = doll.body.get();
  hair.mesh = doll.defaultHair.get();
  BuildPalette(skeleton, world, doll.art->boneNames, doll.body->bindPoses, body.palette);
  BuildPalette(skeleton, world, doll.art->defaultHair.boneNames, doll.defaultHair->bindPoses, hair.palette);
  glm::vec3 lo, hi;
  SkinnedBounds(*doll.defaultHair, hair.palette, lo, hi);
  // From the top of her hair down to her shoulders, as wide as that is tall.
  lo.y = std::max(lo.y, hi.y - 0.36f);
  const float midX = (lo.x + hi.x) / 2, half = (hi.y - lo.y) / 2;
  lo.x = midX - half;
  hi.x = midX + half;
  request.camera = FramePictureCamera(lo, hi, {0.25f, 0.05f, 1.0f}, 25, 1.02f);
  request.draws.push_back(std::move(body));
  request.draws.push_back(std::move(hair));
  return renderer_.Render(request, out, error);
}

bool ItemIconPainter::Paint(WardrobeCategory category, int index, Picture& out, std::string* error) {
  if (category == WardrobeCategory::Bg) return PaintBackground(index, out);
  // The item's streams are made for the picture if nobody wears it, and let go again after it.
  art_.Hold(category, index);
  // A worn item's streams may be on the GPU only: the picture is drawn from them made again.
  if (MeshPtr mesh = art_.ItemMesh(category, index)) mesh->MakeStreamsAgain();
  const bool painted = PaintItem(category, index, out, error);
  art_.LetGo(category, index);
  return painted;
}

bool ItemIconPainter::PaintItem(WardrobeCategory category, int index, Picture& out, std::string* error) {
  const ArtSkeleton& skeleton = DollSkeleton();
  PictureRequest request;
  request.size = size_;
  request.backdropTop = kIconBackdropTop;
  request.backdropBottom = kIconBackdropBottom;
  glm::vec3 lo(1e9f), hi(-1e9f);
  PictureDraw draw;
  if (const GarmentArt* garment = art_.Garment(category, index)) {
    BuildPalette(skeleton, GarmentWorld(skeleton, *garment), garment->boneNames, garment->mesh.bindPoses,
                 draw.palette);
    SkinnedBounds(garment->mesh, draw.palette, lo, hi);
    draw.mesh = &garment->mesh;
    draw.transparent = category == WardrobeCategory::Eye;
    if (category == WardrobeCategory::Hair) {
      // Hair is shown on her head (the first doll's), framed down to the chin, so it reads as a hairdo.
      const DollMeshes& doll = art_.Doll(0);
      doll.body->MakeStreamsAgain();
      PictureDraw head;
      head.mesh = doll.body.get();
      BuildPalette(skeleton, RestWorldMatrices(skeleton), doll.art->boneNames, doll.body->bindPoses,
                   head.palette);
      lo.y = std::min(lo.y, hi.y - 0.3f);
      request.draws.push_back(std::move(head));
    }
  } else if (const AccessoryArt* accessory = art_.Accessory(category, index)) {
    const int bone = skeleton.Find(accessory->boneName);
    if (bone >= 0) draw.model = RestWorldMatrices(skeleton)[static_cast<size_t>(bone)];
    for (const glm::vec3& p : accessory->mesh.positions) {
      const glm::vec3 w = glm::vec3(draw.model * glm::vec4(p, 1));
      // A pair of earrings shows one earring: her left one.
      if (category == WardrobeCategory::Earring && w.x <= 0) continue;
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    draw.mesh = &accessory->mesh;
  } else {
    return false;
  }
  if (lo.x > hi.x) lo = hi = glm::vec3(0);
  request.camera = FramePictureCamera(lo, hi, IconViewDirection(category));
  request.draws.push_back(std::move(draw));
  return renderer_.Render(request, out, error);
}
