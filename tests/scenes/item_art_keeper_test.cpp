// An item's art is held while it is worn and let go when it comes off, in the cache it was held in: a
// let-go that arrives after another catalogue was installed must not land in that catalogue's cache, or the
// first one would keep the art for good (and the other lose a hold it never had).
#include <gtest/gtest.h>

#include <filesystem>

#include "art/doll_art_cache.h"
#include "platform/settings/settings.h"
#include "scenes/dress_up_fixture.h"

namespace {

TEST_F(DressUpSceneTest, ArtTakenOffAsAnotherCatalogueIsInstalledIsLetGoInItsOwnCache) {
  namespace fs = std::filesystem;
  DollArtCache& shipped = DollArtCache::Shared();
  WaitForArt();  // the background she wears when the scene loads, its art made
  ASSERT_TRUE(shipped.HasItemArt(WardrobeCategory::Bg, 0));

  const fs::path dir = fs::path(testing::TempDir()) / "velvetine_keeper_content";
  fs::remove_all(dir);
  fs::copy(Settings::Current().contentDir, dir, fs::copy_options::recursive);
  Relaunch();  // the background comes off with the scene; its let-go waits for the next frame
  InstallHeadlessHooks();
  Settings settings = Settings::Current();
  settings.contentDir = dir.string();
  Settings::Install(settings);
  Engine::Get().SetScenes({DressUpSceneDef()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  Frame();
  DollArtCache& other = DollArtCache::Shared();
  ASSERT_NE(&other, &shipped);
  WaitForArt();

  EXPECT_FALSE(shipped.HasItemArt(WardrobeCategory::Bg, 0)) << "let go where it was held";
  EXPECT_TRUE(other.HasItemArt(WardrobeCategory::Bg, 0)) << "still held by the new scene's doll";
  Relaunch();
  Settings::Reset();
  fs::remove_all(dir);
}

}  // namespace
