// Replacing a file whole: a reader finds the old file or the new one, and a failed write leaves the old
// one and no stray ".part" file.
#include "platform/data/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
  TempDir dir("velvetine-replace");
  const std::string path = dir.File("records.json");
  std::string error;
  ASSERT_TRUE(ReplaceFile(path, "first", &error)) << error;
  EXPECT_EQ(Read(path), "first");
  const std::string bytes("a\0b longer than before", 22);
  ASSERT_TRUE(ReplaceFile(path, bytes, &error)) << error;
  EXPECT_EQ(Read(path), bytes) << "every byte, zeros included";
  ASSERT_TRUE(ReplaceFile(path, "cache", &error, {.flush = false})) << error;
  EXPECT_EQ(Read(path), "cache");
  ASSERT_TRUE(ReplaceFile(path, "", &error)) << error;
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST(ReplaceFileTest, OwnerOnlyFilesAreHiddenFromOtherUsers) {
  TempDir dir("velvetine-replace");
  const std::string path = dir.File("token");
  std::string error;
  ASSERT_TRUE(ReplaceFile(path, "secret\n", &error, {.ownerOnly = true})) << error;
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Where the file cannot be made, or cannot be put in place, the call says why and leaves what was there.
TEST(ReplaceFileTest, AFailedReplaceKeepsTheOldFileAndLeavesNoPart) {
  TempDir dir("velvetine-replace");
  std::string error;
  EXPECT_FALSE(ReplaceFile(dir.File("missing/records.json"), "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

  // A folder in the file's place: the bytes are written beside it, but the rename cannot go over it.
  const std::string folder = dir.File("taken");
  fs::create_directories(folder + "/inside");
  error.clear();
  EXPECT_FALSE(ReplaceFile(folder, "x", &error));
  EXPECT_NE(error.find("in place of"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(folder + "/inside"));
  EXPECT_FALSE(fs::exists(folder + ".part"));
}

}  // namespace
