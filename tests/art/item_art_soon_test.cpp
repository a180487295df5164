// Items held soon have their art made on a background thread and put in by the main-thread queue; holds,
// let-goes and a hold that cannot wait may come in any order while a job is queued or running.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "art/art_jobs.h"
#include "art/doll_art_cache.h"
#include "platform/engine/main_thread_queue.h"

namespace {

// A cache of its own: the shipped catalogue under another path, so no other test's holds are in it.
DollArtCache& Cache() {
  static DollArtCache& cache = []() -> DollArtCache& {
    std::string path = DefaultArtCataloguePath();
    path.insert(path.rfind('/') + 1, "./");
    DollArtCache& c = DollArtCache::ForCatalogue(path);
    c.Wardrobe();
    return c;
  }();
  return cache;
}

// The queue as the frame runs it, until the background threads are idle and nothing is left to run.
void RunUntilSettled() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    MainThreadQueue::RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while ((ArtJobsBusy() > 0 || MainThreadQueue::Waiting() > 0) && std::chrono::steady_clock::now() < until);
  MainThreadQueue::RunPending();
}

struct Case {
  WardrobeCategory category;
  int index;
};
const Case kCases[] = {{WardrobeCategory::Dress, 5}, {WardrobeCategory::Bag, 3}, {WardrobeCategory::Bg, 4}};

TEST(ItemArtSoon, MadeOnAThreadAndPutInByTheQueueOnceTheSameAsAHold) {
  DollArtCache& cache = Cache();
  for (const Case& c : kCases) {
    SCOPED_TRACE(ArtIconName(c.category, c.index));
    const MeshPtr mesh = cache.ItemMesh(c.category, c.index);
    ASSERT_FALSE(cache.HasItemArt(c.category, c.index));
    const uint64_t version = mesh->version;
    cache.HoldSoon(c.category, c.index);
    cache.HoldSoon(c.category, c.index);  // a second holder (the press, then the tap): one job
    EXPECT_TRUE(cache.IsWaitingForArt(c.category, c.index));
    EXPECT_EQ(cache.ItemsWaitingForArt(), 1);
    EXPECT_EQ(ArtJobsBusy(), 0) << "begun only when the queue runs";
    RunUntilSettled();
    ASSERT_TRUE(cache.HasItemArt(c.category, c.index));
    EXPECT_FALSE(cache.IsWaitingForArt(c.category, c.index));
    EXPECT_EQ(cache.ItemsWaitingForArt(), 0);
    EXPECT_EQ(cache.ItemMesh(c.category, c.index), mesh) << "the same object";
    EXPECT_EQ(mesh->version, version + 1) << "put in once";
    const std::vector<glm::vec3> positions = mesh->positions;
    const std::vector<uint8_t> pixels = mesh->textureRgba;
    cache.LetGo(c.category, c.index);
    cache.LetGo(c.category, c.index);
    EXPECT_FALSE(cache.HasItemArt(c.category, c.index));
    cache.Hold(c.category, c.index);
    EXPECT_EQ(mesh->positions, positions) << "what a hold makes here";
    EXPECT_EQ(mesh->textureRgba, pixels);
    cache.LetGo(c.category, c.index);
  }
}

TEST(ItemArtSoon, HoldsAndLetGoesInAnyOrderWhileTheJobIsOnItsWay) {
  DollArtCache& cache = Cache();
  const WardrobeCategory dress = WardrobeCategory::Dress;
  // Let go before the queue runs: nothing is begun, nothing is made.
  cache.HoldSoon(dress, 6);
  cache.LetGo(dress, 6);
  MainThreadQueue::RunPending();
  EXPECT_EQ(ArtJobsBusy(), 0);
  RunUntilSettled();
  EXPECT_FALSE(cache.HasItemArt(dress, 6));
  EXPECT_EQ(cache.ItemsWaitingForArt(), 0);

  // Let go while it is being made: dropped when done.
  cache.HoldSoon(dress, 7);
  MainThreadQueue::RunPending();
  cache.LetGo(dress, 7);
  RunUntilSettled();
  EXPECT_FALSE(cache.HasItemArt(dress, 7));

  // Let go and held again while it is being made: the one job's art is put in.
  cache.HoldSoon(dress, 8);
  MainThreadQueue::RunPending();
  cache.LetGo(dress, 8);
  cache.HoldSoon(dress, 8);
  RunUntilSettled();
  EXPECT_TRUE(cache.HasItemArt(dress, 8));
  cache.LetGo(dress, 8);

  // A hold that cannot wait, with the job queued or begun: the art is there when it returns, put in once.
  for (bool begun : {false, true}) {
    SCOPED_TRACE(begun ? "begun" : "queued");
    const MeshPtr mesh = cache.ItemMesh(dress, 9);
    const uint64_t version = mesh->version;
    cache.HoldSoon(dress, 9);
    if (begun) MainThreadQueue::RunPending();
    cache.Hold(dress, 9);
    EXPECT_TRUE(cache.HasItemArt(dress, 9));
    EXPECT_EQ(cache.ItemsWaitingForArt(), 0);
    RunUntilSettled();
    EXPECT_EQ(mesh->version, version + 1);
    cache.LetGo(dress, 9);
    cache.LetGo(dress, 9);
    EXPECT_FALSE(cache.HasItemArt(dress, 9));
  }

  // Finishing every waiting item at once, whatever state its job is in.
  cache.HoldSoon(dress, 10);
  cache.HoldSoon(WardrobeCategory::Bg, 6);
  MainThreadQueue::RunPending();
  cache.HoldSoon(dress, 11);
  cache.FinishWaitingArt();
  EXPECT_EQ(cache.ItemsWaitingForArt(), 0);
  for (const Case& c : {Case{dress, 10}, Case{WardrobeCategory::Bg, 6}, Case{dress, 11}}) {
    EXPECT_TRUE(cache.HasItemArt(c.category, c.index));
    cache.LetGo(c.category, c.index);
  }
  RunUntilSettled();

  // Outside the catalogue: nothing happens.
  cache.HoldSoon(dress, 1000);
  cache.HoldSoon(dress, -1);
  EXPECT_EQ(cache.ItemsWaitingForArt(), 0);
}

}  // namespace
