// The log file stays bounded across launches and within one long run: it rotates into one older file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace {

// Writes to the log under small size limits in a temporary folder and measures the files that
// result. One test opens and closes the file as twenty launches would, the other keeps it open for
// a long run and ends with an oversized line. The limit and the echo switch belong to the whole
// process, so every test must put them back.
class LogFileLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("velvetine-log-limit-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "velvetine.log").string();
  }
  void TearDown() override {
    // Closes the file before its folder is removed.
    Log::CloseFile();
    Log::SetFileLimit(Log::kDefaultFileLimit);
    Log::SetEcho(true);
    fs::remove_all(dir_);
  }
  // A missing file counts as 0 bytes, so the limit check also holds before the first rotation has
  // made the older file.
  uint64_t Size(const std::string& p) const { return fs::exists(p) ? fs::file_size(p) : 0; }
  std::string Read(const std::string& p) const {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(LogFileLimitTest, LaunchesThatEachLogALargeResponseKeepTwoFilesUnderTheLimit) {
  // One launch writes about 1530 bytes, so two fit and a third, at about 4590, forces a rotation.
  constexpr uint64_t kLimit = 4096;
  Log::SetFileLimit(kLimit);
  const std::string response = "----API Manager--- :" + std::string(1500, 'x');
  for (int launch = 0; launch < 20; ++launch) {
    ASSERT_TRUE(Log::OpenFile(path_));
    Log::Write("launch " + std::to_string(launch));
    Log::Write(response);
    Log::CloseFile();
    EXPECT_LE(Size(path_), kLimit) << "launch " << launch;
    EXPECT_LE(Size(path_ + ".1"), kLimit) << "launch " << launch;
  }
  EXPECT_FALSE(fs::exists(path_ + ".2")) << "one older file only";
  EXPECT_NE(Read(path_).find("launch 19"), std::string::npos) << "the newest lines are in the current file";
  EXPECT_NE(Read(path_ + ".1").find("launch 1"), std::string::npos) << "the older file holds the run before";
}

TEST_F(LogFileLimitTest, OneLongRunRotatesAndALineLongerThanTheLimitIsCut) {
  constexpr uint64_t kLimit = 1000;
  Log::SetFileLimit(kLimit);
  // A file left at the limit by an earlier launch is rotated at open.
  std::ofstream(path_) << std::string(kLimit, 'o');
  ASSERT_TRUE(Log::OpenFile(path_));
  // A file exactly at the limit already counts as full.
  EXPECT_EQ(Size(path_), 0u);
  EXPECT_EQ(Size(path_ + ".1"), kLimit);

  // These lines come to 4390 bytes, more than four times the limit, so the file rotates several
  // times while open.
  for (int i = 0; i < 500; ++i) Log::Write("line " + std::to_string(i));
  EXPECT_LE(Size(path_), kLimit);
  // The newline in the search makes sure the last line is there whole.
  EXPECT_NE(Read(path_).find("line 499\n"), std::string::npos);
  EXPECT_NE(Read(path_ + ".1").find("line "), std::string::npos) << "the run's earlier lines rotated";

  Log::Write(std::string(5000, 'r'));
  // The cut mark and its newline count towards the limit as well.
  EXPECT_LE(Size(path_), kLimit);
  const std::string last = Read(path_);
  EXPECT_NE(last.find(" [cut]\n"), std::string::npos) << last.size();
}

}  // namespace
