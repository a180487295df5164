// The generated doll and wardrobe on the GPU: dresses change the dress region only, a garment whose bone
// list is shuffled renders the same when its palette follows the shuffled list (and not with the
// palette of the original order), and the icons of a category are all different.
#include <algorithm>

#include <gtest/gtest.h>

#include "art/art_pose.h"
#include "art/doll_art.h"
#include "art/doll_clips.h"
#include "art/garment_generators.h"
#include "platform/backend/sdl/gl/gl_icon_renderer.h"
#include "render_fixture.h"

namespace {

const ArtCatalogue& Catalogue() {
  static const ArtCatalogueResult loaded = LoadArtCatalogue(DefaultArtCataloguePath());
  return loaded.catalogue;
}

const DollArt& Doll() {
  static const DollArt doll = GenerateDoll(Catalogue().dolls.at(0));
  return doll;
}

const GarmentArt& Dress(size_t i) {
  static std::vector<GarmentArt> dresses = [] {
    std::vector<GarmentArt> out;
    for (size_t k = 0; k < 2; ++k)
      out.push_back(GenerateGarment(WardrobeCategory::Dress, Catalogue().Items(WardrobeCategory::Dress)[k]));
    return out;
  }();
  return dresses.at(i);
}

// Draws a skinned mesh on the posed skeleton with the palette for `boneNames`.
void DrawOn(GlMeshRenderer& r, const std::vector<glm::mat4>& world, const Mesh& mesh,
            const std::vector<std::string>& boneNames) {
  std::vector<glm::mat4> palette;
  BuildPalette(Doll().skeleton, world, boneNames, mesh.bindPoses, palette);
  r.DrawSkinned(mesh, palette, GlMaterial{});
}

// The same garment with its bone list in another order, indices and bind poses following.
GarmentArt Shuffled(const GarmentArt& g) {
  GarmentArt out = g;
  size_t n = g.boneNames.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = (i * 5 + 3) % n;  // a fixed permutation (n is not a multiple of 5)
  std::vector<uint32_t> newIndexOf(n);
  for (size_t j = 0; j < n; ++j) {
    out.boneNames[j] = g.boneNames[order[j]];
    out.mesh.bindPoses[j] = g.mesh.bindPoses[order[j]];
    newIndexOf[order[j]] = uint32_t(j);
  }
  for (auto& idx : out.mesh.boneIndices) {
    for (int k = 0; k < 4; ++k) idx[k] = newIndexOf[idx[k]];
  }
  out.mesh.version++;
  return out;
}

TEST_F(RenderTest, ChangingTheDressChangesTheDressRegionOnly) {
  std::vector<glm::mat4> world = RestWorldMatrices(Doll().skeleton);
  auto dressed = [&](const GarmentArt& dress) {
    return Render(FullBody(), [&](GlMeshRenderer& r) {
      DrawOn(r, world, Doll().body, Doll().boneNames);
      DrawOn(r, world, dress.mesh, dress.boneNames);
      DrawOn(r, world, Doll().defaultHair.mesh, Doll().defaultHair.boneNames);
    });
  };
  RenderedImage first = dressed(Dress(0)), second = dressed(Dress(1));
  EXPECT_GT(MeanDifference(first, second, 0.3f, 0.3f, 0.7f, 0.6f), 20.0) << "dress region";
  EXPECT_LT(MeanDifference(first, second, 0.38f, 0.06f, 0.62f, 0.15f), 0.5) << "head region";
  EXPECT_LE(MaxDifference(first, second, 0.38f, 0.06f, 0.62f, 0.15f), 8) << "head region";
}

TEST_F(RenderTest, ShuffledBoneListRendersAlikeWithItsOwnPalette) {
  const ArtSkeleton& skeleton = Doll().skeleton;
  std::vector<AnimationClip> clips = GenerateDollClips();
  std::vector<glm::mat4> world =
      PoseWorld(skeleton, SampleClip(skeleton, *FindClip(clips, "Pose_Wave"), 1.0f));
  const GarmentArt& dress = Dress(1);
  ASSERT_GT(dress.boneNames.size(), 4u);
  ASSERT_NE(dress.boneNames.size() % 5, 0u);
  GarmentArt shuffled = Shuffled(dress);
  ASSERT_NE(shuffled.boneNames, dress.boneNames);

  RenderedImage ordered =
      Render(FullBody(), [&](GlMeshRenderer& r) { DrawOn(r, world, dress.mesh, dress.boneNames); });
  RenderedImage same =
      Render(FullBody(), [&](GlMeshRenderer& r) { DrawOn(r, world, shuffled.mesh, shuffled.boneNames); });
  // The shuffled mesh drawn with the palette of the original order: what binding by position would give.
  RenderedImage wrong =
      Render(FullBody(), [&](GlMeshRenderer& r) { DrawOn(r, world, shuffled.mesh, dress.boneNames); });
  EXPECT_LE(MaxDifference(ordered, same), 2);
  EXPECT_GT(MeanDifference(ordered, wrong), 2.0);
  EXPECT_GT(MaxDifference(ordered, wrong), 100);
  renderer_->Release(shuffled.mesh);
}

TEST_F(RenderTest, IconsOfACategoryAreNonBlankAndDifferent) {
  GlIconRenderer icons;
  std::string error;
  ASSERT_TRUE(icons.Create(64, &error)) << error;
  std::vector<glm::mat4> rest = RestWorldMatrices(Doll().skeleton);
  const auto& items = Catalogue().Items(WardrobeCategory::Top);
  std::vector<GarmentArt> tops;
  for (const auto& item : items) tops.push_back(GenerateGarment(WardrobeCategory::Top, item));
  GlIconView view;
  RenderedImage backdrop{64, 64, {}};
  icons.Render(
      *renderer_, view, [] {}, backdrop.rgba);
  std::vector<RenderedImage> pictures;
  for (const GarmentArt& top : tops) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : top.mesh.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    view.lo = lo;
    view.hi = hi;
    RenderedImage icon{64, 64, {}};
    icons.Render(
        *renderer_, view, [&] { DrawOn(*renderer_, rest, top.mesh, top.boneNames); }, icon.rgba);
    pictures.push_back(icon);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_GT(ChangedFraction(pictures[i], backdrop, 16), 0.12) << items[i].name << " icon is blank";
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(MeanDifference(pictures[i], pictures[j]), 3.0) << items[i].name << " vs " << items[j].name;
    }
  }
  for (const GarmentArt& top : tops) renderer_->Release(top.mesh);
}

}  // namespace
