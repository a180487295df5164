// The wardrobe catalogue that every scene load asks for is kept, and read again when its file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/settings.h"
#include "support/game_state_fixture.h"
#include "wardrobe/wardrobe_catalogue.h"

namespace {

using SharedCatalogueTest = GameStateTest;

TEST_F(SharedCatalogueTest, TheKeptCatalogueFollowsItsFile) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "velvetine_shared_catalogue";
  // A folder left by an earlier run could already hold a wardrobe.json, and the first check needs
  // the file to be absent.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Settings s;
  s.contentDir = dir.string();
  Settings::Install(s);

  std::string error;
  // A missing file still yields a usable catalogue, with zero items and a message.
  EXPECT_EQ(WardrobeCatalogue::Shared(&error).ItemCount(WardrobeCategory::Dress), 0);
  EXPECT_NE(error.find("cannot read the wardrobe catalogue"), std::string::npos) << error;

  std::filesystem::copy_file(VELVETINE_CONTENT_DIR "/wardrobe.json", dir / "wardrobe.json");
  // The earlier failure must not be kept: once the file exists, the next call reads it and clears
  // the error.
  const int dresses = WardrobeCatalogue::Shared(&error).ItemCount(WardrobeCategory::Dress);
  EXPECT_EQ(error, "");
  EXPECT_GT(dresses, 0);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next call. An array is valid JSON but not an object, and the dresses read before must not
  // survive it.
  std::ofstream(dir / "wardrobe.json", std::ios::trunc) << "[]";
  EXPECT_EQ(WardrobeCatalogue::Shared(&error).ItemCount(WardrobeCategory::Dress), 0);
  EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
