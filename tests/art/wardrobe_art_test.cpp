// Generated meshes: valid skinning data, garment bone lists that re-target onto the body by name,
// rest-pose palettes that leave meshes in place, and the same output every time.
#include <cmath>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "art/art_pose.h"
#include "art/art_skeleton.h"
#include "art/doll_art_cache.h"
#include "art/garment_generators.h"
#include "art_fixture.h"

namespace {

// Garment meshes name their bones by these strings, so renaming one breaks the match by name as
// well as this list. A parent placed before its children lets world matrices be worked out in one
// forward pass over the array.
TEST(DollSkeleton, NamesEveryHumanoidBoneParentFirst) {
  const char* expected[] = {
      "Hips",          "Spine",        "Chest",        "Neck",          "Head",          "LeftShoulder",
      "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightShoulder", "RightUpperArm", "RightLowerArm",
      "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "LeftToes",      "RightUpperLeg",
      "RightLowerLeg", "RightFoot",    "RightToes"};
  const ArtSkeleton& s = DollSkeleton();
  // Fatal on a mismatch, because the loop below indexes both arrays with the same i.
  ASSERT_EQ(s.bones.size(), std::size(expected));
  for (size_t i = 0; i < s.bones.size(); ++i) {
    EXPECT_EQ(s.bones[i].name, expected[i]);
    // The root passes this with -1 < 0, and so would other negative numbers, which is why its
    // parent is checked for exactly -1 after the loop.
    EXPECT_LT(s.bones[i].parent, int(i));
    EXPECT_EQ(s.Find(expected[i]), int(i));
  }
  EXPECT_EQ(s.bones[0].parent, -1);
  EXPECT_EQ(s.Find("Tail"), -1);
  // About eight heads tall, legs more than half of the height.
  std::vector<glm::mat4> rest = RestWorldMatrices(s);
  // glm matrices are column-major, so [3] is the translation column and its y is the joint's
  // height. The ratio below needs the hip joint above 0.85, half of 1.7.
  float hip = rest[size_t(s.Find("LeftUpperLeg"))][3].y;
  float head = rest[size_t(s.Find("Head"))][3].y;
  EXPECT_GT(hip / 1.7f, 0.5f);
  EXPECT_GT(head, 1.45f);
}

TEST(DollArt, BodyIsSkinnedOverTheWholeSkeletonWithItsPicture) {
  const DollArt& doll = ShippedDoll();
  ASSERT_EQ(doll.boneNames.size(), DollSkeleton().bones.size());
  for (size_t i = 0; i < doll.boneNames.size(); ++i)
    EXPECT_EQ(doll.boneNames[i], DollSkeleton().bones[i].name);
  // Bind poses and bone names share one index, so a mesh with more of one than of the other could
  // not be posed.
  EXPECT_EQ(doll.body.bindPoses.size(), doll.boneNames.size());
  EXPECT_TRUE(doll.body.HasTexture());
  // Four bytes for each texel, in step with the width and height the mesh states.
  EXPECT_EQ(doll.body.textureRgba.size(), size_t(doll.body.textureWidth * doll.body.textureHeight * 4));
  EXPECT_EQ(doll.bikiniTop.mesh.name, "Bikini_Top");
  EXPECT_EQ(doll.bikiniBottom.mesh.name, "Bikini_Bottom");
  EXPECT_GT(doll.body.positions.size(), 3000u);
}

TEST(WardrobeArt, EveryMeshHasConsistentStreamsAndNormalisedWeights) {
  for (const LabelledMesh& m : AllSkinnedMeshes()) {
    const Mesh& mesh = *m.mesh;
    size_t n = mesh.positions.size();
    ASSERT_GT(n, 0u) << m.label;
    EXPECT_EQ(mesh.normals.size(), n) << m.label;
    EXPECT_EQ(mesh.colors.size(), n) << m.label;
    EXPECT_EQ(mesh.uvs.size(), n) << m.label;
    ASSERT_EQ(mesh.boneIndices.size(), n) << m.label;
    ASSERT_EQ(mesh.boneWeights.size(), n) << m.label;
    EXPECT_EQ(mesh.bindPoses.size(), m.boneNames->size()) << m.label;
    // Indices are read three at a time as triangles, so a remainder would mean a triangle cut
    // short; the line after it keeps each index on an existing vertex.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << m.label;
    for (uint32_t i : mesh.indices) ASSERT_LT(i, n) << m.label;
    for (size_t v = 0; v < n; ++v) {
      const glm::vec4& w = mesh.boneWeights[v];
      // The weights blend bone matrices, so a sum other than 1 would pull the vertex towards the
      // origin or push it away from it. Weights of 0.5, 0.3, 0.2 and 0 pass; 0.5, 0.3, 0.1 and 0
      // fail.
      ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << m.label << " vertex " << v;
      for (int k = 0; k < 4; ++k) {
        ASSERT_GE(w[k], 0.0f) << m.label;
        // The weight is not looked at here, so a slot with weight 0 must also hold an index inside
        // this mesh's own bone list. That list may be shorter than the body's.
        ASSERT_LT(mesh.boneIndices[v][k], m.boneNames->size()) << m.label << " vertex " << v;
      }
      ASSERT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-3f) << m.label << " vertex " << v;
      // Positions have no range check in this test, so a NaN or an infinity from a generator would
      // otherwise go unnoticed.
      ASSERT_TRUE(std::isfinite(mesh.positions[v].x) && std::isfinite(mesh.positions[v].y) &&
                  std::isfinite(mesh.positions[v].z))
          << m.label;
    }
    if (mesh.HasTexture()) {
      EXPECT_EQ(mesh.textureRgba.size(), size_t(mesh.textureWidth * mesh.textureHeight * 4));
    }
  }
}

// A garment may use a subset of the body's bones, but in rising body order. Body indices 0, 1, 2,
// 6 pass, while 0, 2, 1 fail at the 1. The comparison is strict, so a bone listed twice fails too.
TEST(WardrobeArt, GarmentBoneListsNameBodyBonesInBodyOrder) {
  const std::vector<std::string>& body = ShippedDoll().boneNames;
  for (const LabelledMesh& m : AllSkinnedMeshes()) {
    // Starts below the first valid index, so a list may begin with body bone 0.
    int last = -1;
    ASSERT_FALSE(m.boneNames->empty()) << m.label;
    for (const std::string& name : *m.boneNames) {
      auto it = std::find(body.begin(), body.end(), name);
      // Fatal, because the position worked out next would otherwise be the end of the list and
      // name no bone.
      ASSERT_NE(it, body.end()) << m.label << " names " << name << ", which the body lacks";
      int at = int(it - body.begin());
      EXPECT_GT(at, last) << m.label << ": " << name << " out of the body's order";
      last = at;
    }
  }
}

// A palette entry joins a bone's world matrix with the mesh's bind pose for it. In the rest pose
// the two must cancel to the identity, so the bind pose has to be the inverse of that bone's rest
// matrix. Passing each mesh's own bone list also shows up a bind pose paired with the wrong bone,
// which would move the garment before any pose is applied.
TEST(WardrobeArt, RestPosePaletteLeavesEveryVertexInPlace) {
  const ArtSkeleton& s = DollSkeleton();
  std::vector<glm::mat4> rest = RestWorldMatrices(s);
  std::vector<glm::mat4> palette;
  for (const LabelledMesh& m : AllSkinnedMeshes()) {
    BuildPalette(s, rest, *m.boneNames, m.mesh->bindPoses, palette);
    for (const glm::mat4& p : palette) {
      for (int c = 0; c < 4; ++c) {
        // glm indexes the column first, then the row; the diagonal must be 1 and the rest 0.
        for (int r = 0; r < 4; ++r) ASSERT_NEAR(p[c][r], c == r ? 1.0f : 0.0f, 1e-5f) << m.label;
      }
    }
  }
}

TEST(WardrobeArt, EveryItemOfTheCatalogueIsGenerated) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  const WardrobeArt& w = ShippedWardrobe();
  for (int c = 0; c < 10; ++c) {
    WardrobeCategory category = kWardrobeCategories[c];
    size_t items = catalogue.Items(category).size();
    // The pointer picks the kind of item: Garments gives null for a category without garments,
    // then Accessories is tried, and what is left is the backgrounds.
    if (const auto* g = w.Garments(category)) {
      EXPECT_EQ(g->size(), items) << CategoryWord(kWardrobeCategories[c]);
    } else if (const auto* a = w.Accessories(category)) {
      ASSERT_EQ(a->size(), items) << CategoryWord(kWardrobeCategories[c]);
      for (const AccessoryArt& acc : *a) {
        // An accessory hangs from one named bone instead of carrying skin weights, so the name
        // must be found in the skeleton and the mesh must not be skinned.
        EXPECT_GE(DollSkeleton().Find(acc.boneName), 0) << acc.mesh.name;
        EXPECT_FALSE(acc.mesh.positions.empty()) << acc.mesh.name;
        EXPECT_FALSE(acc.mesh.IsSkinned()) << acc.mesh.name;
      }
    } else {
      ASSERT_EQ(w.backgrounds.size(), items);
      for (const ArtPicture& p : w.backgrounds) {
        ASSERT_EQ(p.width, 540);
        ASSERT_EQ(p.height, 960);
        ASSERT_EQ(p.rgba.size(), size_t(540 * 960 * 4));
        std::set<uint32_t> colours;
        // Samples one pixel in 97, a step of 388 bytes that stays a multiple of four and so lands
        // on a red byte. 97 shares no factor with the width of 540, so the samples drift across
        // the columns. That gives 5345 samples of the 518400 pixels, and a flat fill would leave
        // one colour in the set.
        for (size_t i = 0; i < p.rgba.size(); i += 4 * 97)
          colours.insert(uint32_t(p.rgba[i]) << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
        EXPECT_GT(colours.size(), 50u) << "a background should be a painted scene";
      }
    }
  }
}

TEST(WardrobeArt, HeeledShoesTiltTheFeetAndLiftTheDoll) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  const WardrobeArt& w = ShippedWardrobe();
  for (size_t i = 0; i < w.shoes.size(); ++i) {
    float heel = catalogue.Items(WardrobeCategory::Shoes)[i].look.heel;
    // The angle is in radians and does not tell which way the foot turns, so the direction is
    // checked separately with the forward axis below. The 0.15 asked of high heels is about 8.6
    // degrees.
    float angle = glm::angle(w.shoes[i].footTilt[0]);
    // Heels between 0.01 and 0.04 match neither branch; for them just the toe direction and the
    // equal tilt of both feet are checked.
    if (heel >= 0.04f) {
      EXPECT_GT(angle, 0.15f) << w.shoes[i].mesh.name;
      EXPECT_GT(w.shoes[i].heelLift, 0.01f) << w.shoes[i].mesh.name;
    } else if (heel <= 0.01f) {
      EXPECT_LT(angle, 0.05f) << w.shoes[i].mesh.name;
    }
    // Toes go down: the tilted foot's forward axis points below the horizon.
    glm::vec3 forward = w.shoes[i].footTilt[0] * glm::vec3(0, 0, 1);
    // The small tolerance lets an untilted foot pass, whose forward axis has a y of 0.
    EXPECT_LE(forward.y, 1e-5f);
    EXPECT_EQ(w.shoes[i].footTilt[0], w.shoes[i].footTilt[1]);
  }
}

// The word need not be the enumerator's name, as Eye shows with "Goggles", so a name cannot be
// built from the enumerator alone.
TEST(WardrobeArt, IconNamesStartWithTheTargetLookWord) {
  EXPECT_EQ(ArtIconName(WardrobeCategory::Dress, 0), "Dress_0");
  EXPECT_EQ(ArtIconName(WardrobeCategory::Eye, 3), "Goggles_3");
  EXPECT_EQ(ArtIconName(WardrobeCategory::Bg, 7), "Bg_7");
}

// Xors in a byte, then multiplies, as FNV-1a does. Passing an earlier result as h chains several
// blocks into one value, in which their order counts. A size of 0 returns h unchanged without
// reading data.
uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Chains the raw bytes of five streams, so equality is to the bit: 0.0 and -0.0 give different
// hashes. Normals, colours, uvs and bind poses are not folded in, so equal hashes say nothing
// about them.
uint64_t MeshHash(const Mesh& m) {
  uint64_t h = Hash(m.positions.data(), m.positions.size() * sizeof(glm::vec3));
  h = Hash(m.indices.data(), m.indices.size() * sizeof(uint32_t), h);
  h = Hash(m.boneWeights.data(), m.boneWeights.size() * sizeof(glm::vec4), h);
  h = Hash(m.boneIndices.data(), m.boneIndices.size() * sizeof(glm::uvec4), h);
  return Hash(m.textureRgba.data(), m.textureRgba.size(), h);
}

// The cache frees an item's art and makes it again later, which works unseen only if generation
// gives the same bytes each time. The six garment categories, three accessory categories and the
// backgrounds together cover all ten.
TEST(WardrobeArt, GenerationIsDeterministic) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  const WardrobeArt& first = ShippedWardrobe();
  WardrobeArt again = GenerateWardrobe(catalogue);
  for (WardrobeCategory c : {WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom,
                             WardrobeCategory::Hair, WardrobeCategory::Shoes, WardrobeCategory::Eye}) {
    for (size_t i = 0; i < first.Garments(c)->size(); ++i) {
      EXPECT_EQ(MeshHash((*first.Garments(c))[i].mesh), MeshHash((*again.Garments(c))[i].mesh))
          << ArtIconName(c, int(i));
    }
  }
  for (WardrobeCategory c : {WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace}) {
    for (size_t i = 0; i < first.Accessories(c)->size(); ++i) {
      EXPECT_EQ(MeshHash((*first.Accessories(c))[i].mesh), MeshHash((*again.Accessories(c))[i].mesh));
    }
  }
  for (size_t i = 0; i < first.backgrounds.size(); ++i) {
    EXPECT_EQ(first.backgrounds[i].rgba, again.backgrounds[i].rgba) << "background " << i;
  }
  DollArt doll = GenerateDoll(catalogue.dolls[0]);
  EXPECT_EQ(MeshHash(doll.body), MeshHash(ShippedDoll().body));
}

// The wardrobe made ahead on other threads is the one the cache hands out. Its items keep only what the
// scene is built from until they are held; holding one makes the very art made in place, in the same mesh
// object, and the last let-go frees it again, unless every item is being kept.
TEST(WardrobeArt, CachedItemsHaveTheirArtWhileHeldAndTheSameArtEachTime) {
  DollArtCache& cache = DollArtCache::ForCatalogue(DefaultArtCataloguePath());
  cache.PrepareWardrobe();
  cache.PrepareWardrobe();  // a second call while it is being made changes nothing
  const WardrobeArt& prepared = cache.Wardrobe();
  cache.PrepareWardrobe();  // nor once it is made
  // Compares addresses, not contents: a later prepare must not replace the wardrobe that callers
  // already hold references to.
  EXPECT_EQ(&cache.Wardrobe(), &prepared);
  const WardrobeArt& made = ShippedWardrobe();

  // What the scene is built from is there for every item, streams or not.
  for (WardrobeCategory c : kWardrobeCategories) {
    const int count = static_cast<int>(ShippedCatalogue().Items(c).size());
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(ArtIconName(c, i));
      ASSERT_TRUE(cache.ItemMesh(c, i));
      if (const auto* garments = made.Garments(c)) {
        const GarmentArt& want = (*garments)[static_cast<size_t>(i)];
        const GarmentArt* got = cache.Garment(c, i);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->boneNames, want.boneNames);
        EXPECT_EQ(got->heelLift, want.heelLift);
        EXPECT_EQ(got->footTilt, want.footTilt);
      } else if (const auto* accessories = made.Accessories(c)) {
        ASSERT_NE(cache.Accessory(c, i), nullptr);
        EXPECT_EQ(cache.Accessory(c, i)->boneName, (*accessories)[static_cast<size_t>(i)].boneName);
      } else {
        EXPECT_EQ(cache.ItemMesh(c, i)->textureWidth, made.backgrounds[static_cast<size_t>(i)].width);
        EXPECT_EQ(cache.ItemMesh(c, i)->textureHeight, made.backgrounds[static_cast<size_t>(i)].height);
      }
    }
  }

  // A made background is a bare picture with no mesh, so its hash covers the pixels alone.
  auto madeHash = [&](WardrobeCategory c, int i) {
    if (const auto* garments = made.Garments(c)) return MeshHash((*garments)[static_cast<size_t>(i)].mesh);
    if (const auto* accessories = made.Accessories(c))
      return MeshHash((*accessories)[static_cast<size_t>(i)].mesh);
    const ArtPicture& picture = made.backgrounds[static_cast<size_t>(i)];
    return Hash(picture.rgba.data(), picture.rgba.size());
  };
  // Leaves a background's quad out of the hash to match madeHash, which has just the pixels to go
  // by.
  auto cachedHash = [&](WardrobeCategory c, int i) {
    const Mesh& m = *cache.ItemMesh(c, i);
    return c == WardrobeCategory::Bg ? Hash(m.textureRgba.data(), m.textureRgba.size()) : MeshHash(m);
  };
  for (WardrobeCategory c : kWardrobeCategories) {
    SCOPED_TRACE(ArtIconName(c, 1));
    const MeshPtr mesh = cache.ItemMesh(c, 1);
    // This cache is the one for the default catalogue path and is shared by whoever asks for that
    // path, so the check needs item 1 to be held by nobody else in the process.
    EXPECT_FALSE(cache.HasItemArt(c, 1));
    const uint64_t version = mesh->version;
    cache.Hold(c, 1);
    ASSERT_TRUE(cache.HasItemArt(c, 1));
    EXPECT_EQ(cache.ItemMesh(c, 1), mesh) << "the same object, for the renderer and the scene";
    EXPECT_GT(mesh->version, version) << "so a renderer uploads the new streams";
    EXPECT_EQ(cachedHash(c, 1), madeHash(c, 1));
    // Two holds need two let-goes; a let-go too many is ignored.
    cache.Hold(c, 1);
    cache.LetGo(c, 1);
    EXPECT_TRUE(cache.HasItemArt(c, 1));
    cache.LetGo(c, 1);
    EXPECT_FALSE(cache.HasItemArt(c, 1));
    // The count is already 0 here. If it fell to -1, the next Hold would bring it to 0 instead of
    // 1, and the let-go after that could no longer pair with it.
    cache.LetGo(c, 1);
    cache.Hold(c, 1);
    EXPECT_EQ(cachedHash(c, 1), madeHash(c, 1)) << "made again the same";
    cache.LetGo(c, 1);
    EXPECT_FALSE(cache.HasItemArt(c, 1));
  }

  // While every item is kept, a let-go frees nothing; ending it frees what nobody holds.
  cache.KeepItemArt(true);
  // Three cases for the end of keeping: Dress and Bg are held and let go while everything is kept,
  // so their art goes when keeping ends; Top still has a hold then and stays.
  cache.Hold(WardrobeCategory::Dress, 2);
  cache.Hold(WardrobeCategory::Bg, 2);
  cache.Hold(WardrobeCategory::Top, 2);
  cache.LetGo(WardrobeCategory::Dress, 2);
  cache.LetGo(WardrobeCategory::Bg, 2);
  EXPECT_TRUE(cache.HasItemArt(WardrobeCategory::Dress, 2));
  EXPECT_TRUE(cache.HasItemArt(WardrobeCategory::Bg, 2));
  cache.KeepItemArt(false);
  EXPECT_FALSE(cache.HasItemArt(WardrobeCategory::Dress, 2));
  EXPECT_FALSE(cache.HasItemArt(WardrobeCategory::Bg, 2));
  EXPECT_TRUE(cache.HasItemArt(WardrobeCategory::Top, 2)) << "still held";
  EXPECT_TRUE(cache.BackgroundQuad(2)) << "a background's quad stays without its pixels";
  EXPECT_FALSE(cache.BackgroundQuad(2)->positions.empty());
  cache.LetGo(WardrobeCategory::Top, 2);

  // Outside the catalogue, or a category without such items: nothing happens.
  cache.Hold(WardrobeCategory::Dress, -1);
  cache.Hold(WardrobeCategory::Dress, 1000);
  cache.LetGo(WardrobeCategory::Bg, 1000);
  EXPECT_FALSE(cache.HasItemArt(WardrobeCategory::Dress, 1000));
}

TEST(WardrobeArt, DollLooksChangeColoursNotShape) {
  const ArtCatalogue& catalogue = ShippedCatalogue();
  // A second look is needed to compare with the first, and dolls[1] is read right after.
  ASSERT_GE(catalogue.dolls.size(), 2u);
  DollArt other = GenerateDoll(catalogue.dolls[1]);
  const DollArt& first = ShippedDoll();
  // Items are fetched by category and index with no doll named, so one set of garments serves all
  // the dolls, and a body of another shape would no longer fit them.
  EXPECT_EQ(other.body.positions, first.body.positions);
  EXPECT_NE(other.body.textureRgba, first.body.textureRgba);
  EXPECT_NE(other.body.colors, first.body.colors);
}

}  // namespace
