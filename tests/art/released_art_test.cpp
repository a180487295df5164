// Art whose streams went to the GPU only (as a renderer lets them go after its upload): a held item still
// counts as made, is made again the very same (same version) for whatever reads it, and its last let-go
// leaves it as any other let-go item; while every item is kept for the icons nothing lets go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art_jobs.h"
#include "art/doll_art_cache.h"
#include "platform/engine/main_thread_queue.h"

namespace {

// A cache of its own: the shipped catalogue under another path, so no other test's holds are in it.
DollArtCache& Cache() {
  static DollArtCache& cache = []() -> DollArtCache& {
    std::string path = DefaultArtCataloguePath();
    path.insert(path.rfind('/') + 1, "././");
    DollArtCache& c = DollArtCache::ForCatalogue(path);
    c.Wardrobe();
    return c;
  }();
  return cache;
}

struct Streams {
  std::vector<glm::vec3> positions;
  std::vector<uint32_t> indices;
  std::vector<uint8_t> pixels;
  explicit Streams(const Mesh& m) : positions(m.positions), indices(m.indices), pixels(m.textureRgba) {}
  void ExpectIn(const Mesh& m) const {
    EXPECT_EQ(m.positions, positions);
    EXPECT_EQ(m.indices, indices);
    EXPECT_EQ(m.textureRgba, pixels);
  }
};

TEST(ReleasedArt, AnItemOnTheGpuOnlyCountsAsMadeAndIsMadeAgainTheSame) {
  DollArtCache& cache = Cache();
  struct Case {
    WardrobeCategory category;
    int index;
  };
  for (const Case& c : {Case{WardrobeCategory::Dress, 5}, Case{WardrobeCategory::Bag, 3},
                        Case{WardrobeCategory::Bg, 4}}) {
    SCOPED_TRACE(ArtIconName(c.category, c.index));
    const MeshPtr mesh = cache.ItemMesh(c.category, c.index);
    cache.Hold(c.category, c.index);
    ASSERT_TRUE(cache.HasItemArt(c.category, c.index));
    const Streams made(*mesh);
    const uint64_t version = mesh->version;
    ASSERT_TRUE(mesh->ReleaseStreams());
    EXPECT_TRUE(mesh->positions.empty() && mesh->textureRgba.empty());

    // Another holder, a hold soon (a press, a stand-in): nothing to make, nothing to wait for.
    EXPECT_TRUE(cache.HasItemArt(c.category, c.index));
    cache.Hold(c.category, c.index);
    cache.HoldSoon(c.category, c.index);
    EXPECT_FALSE(cache.IsWaitingForArt(c.category, c.index));
    MainThreadQueue::RunPending();
    EXPECT_EQ(ArtJobsBusy(), 0);
    EXPECT_EQ(cache.ItemsWaitingForArt(), 0);
    EXPECT_TRUE(mesh->IsReleased());
    EXPECT_EQ(mesh->version, version);

    // Whatever reads the streams again has them made again: the same art, the same version.
    ASSERT_TRUE(mesh->MakeStreamsAgain());
    made.ExpectIn(*mesh);
    EXPECT_EQ(mesh->version, version);

    // Let go while on the GPU only: no longer made, as any let-go item (a background keeps its quad).
    ASSERT_TRUE(mesh->ReleaseStreams());
    for (int i = 0; i < 3; ++i) cache.LetGo(c.category, c.index);
    EXPECT_FALSE(cache.HasItemArt(c.category, c.index));
    EXPECT_FALSE(mesh->IsReleased());
    EXPECT_TRUE(mesh->textureRgba.empty());
    EXPECT_EQ(mesh->positions.size(), c.category == WardrobeCategory::Bg ? 4u : 0u);
    EXPECT_GT(mesh->version, version);
    cache.Hold(c.category, c.index);
    made.ExpectIn(*mesh);
    cache.LetGo(c.category, c.index);
  }
}

TEST(ReleasedArt, WhileEveryItemIsKeptNothingLetsGo) {
  DollArtCache& cache = Cache();
  const WardrobeCategory dress = WardrobeCategory::Dress;
  const MeshPtr item = cache.ItemMesh(dress, 7);
  const DollMeshes& doll = cache.Doll(0);
  cache.Hold(dress, 7);
  const Streams itemMade(*item), bodyMade(*doll.body), hairMade(*doll.defaultHair);

  // One making of the doll gives back every piece of hers that went.
  ASSERT_TRUE(doll.body->ReleaseStreams());
  ASSERT_TRUE(doll.defaultHair->ReleaseStreams());
  ASSERT_TRUE(doll.body->MakeStreamsAgain());
  EXPECT_FALSE(doll.defaultHair->IsReleased());
  bodyMade.ExpectIn(*doll.body);
  hairMade.ExpectIn(*doll.defaultHair);

  // Kept for the icons: what went comes back, and nothing goes until keeping ends.
  ASSERT_TRUE(item->ReleaseStreams());
  ASSERT_TRUE(doll.body->ReleaseStreams());
  cache.KeepItemArt(true);
  for (const MeshPtr& m : {item, doll.body}) {
    SCOPED_TRACE(m->name);
    EXPECT_FALSE(m->IsReleased());
    EXPECT_FALSE(m->ReleaseStreams());
  }
  itemMade.ExpectIn(*item);
  bodyMade.ExpectIn(*doll.body);
  cache.KeepItemArt(false);
  EXPECT_TRUE(item->ReleaseStreams());
  EXPECT_TRUE(doll.body->ReleaseStreams());
  ASSERT_TRUE(item->MakeStreamsAgain());
  ASSERT_TRUE(doll.body->MakeStreamsAgain());
  cache.LetGo(dress, 7);
}

}  // namespace
