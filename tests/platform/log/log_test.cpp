// The engine log's ring, file copy and thread safety.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"

namespace {

// Keeps the flood of lines these tests write off the test output.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  // Closes the file here too, because a failed ASSERT leaves a test before its own CloseFile.
  void TearDown() override {
    Log::CloseFile();
    Log::SetEcho(true);
  }
};

TEST_F(LogTest, SinceReturnsNewLinesInOrderAndTheNextNumber) {
  // The ring is shared by the whole process, so each test notes where its own lines begin and
  // skips those of earlier tests.
  const uint64_t start = Log::NextSequence();
  Log::Write("first");
  Log::Write("second\n");
  uint64_t next = 0;
  // The newline at the end of "second\n" is dropped, so both ways of writing give the same line.
  EXPECT_EQ(Log::Since(start, &next), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(next, start + 2);
  // The same variable is the start and the result; with nothing new it keeps its value and can be
  // used for the next call.
  EXPECT_TRUE(Log::Since(next, &next).empty());
  EXPECT_EQ(next, start + 2);
  Log::Write("third");
  EXPECT_EQ(Log::Since(next, &next), (std::vector<std::string>{"third"}));
}

TEST_F(LogTest, TheRingKeepsTheLastLinesOnly) {
  const uint64_t start = Log::NextSequence();
  const size_t total = Log::kRingSize + 10;
  for (size_t i = 0; i < total; ++i) Log::Write("line " + std::to_string(i));
  uint64_t next = 0;
  const std::vector<std::string> lines = Log::Since(start, &next);
  ASSERT_EQ(lines.size(), Log::kRingSize);
  EXPECT_EQ(lines.front(), "line 10");
  EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
  // The number counts lines that were written, including the ten that the ring dropped.
  EXPECT_EQ(next, start + total);
}

TEST_F(LogTest, TheFileGetsEveryLineAfterItOpens) {
  const std::string path = (std::filesystem::temp_directory_path() / "velvetine-log-test.txt").string();
  // The content is compared as a whole, so a file left by an earlier run must go first.
  std::filesystem::remove(path);
  Log::Write("before the file");
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Write("in the file");
  Log::Write("also in the file");
  // Flushed per line: readable while still open.
  std::ifstream in(path);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "in the file\nalso in the file\n");
  Log::CloseFile();
  EXPECT_FALSE(Log::OpenFile("/nonexistent-folder/velvetine.log"));
  std::filesystem::remove(path);
}

TEST_F(LogTest, WorkersLoggingAtOnceLoseNoLine) {
  const uint64_t start = Log::NextSequence();
  // All 2000 lines must fit in the ring, since Since can only return what is still kept.
  constexpr int kThreads = 4, kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Takes t by value, because the loop changes it while the workers run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        Log::Write("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // The lines may be counted only once every worker has finished writing.
  for (std::thread& thread : threads) thread.join();
  uint64_t next = 0;
  const std::vector<std::string> lines = Log::Since(start, &next);
  EXPECT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  EXPECT_EQ(next, start + kThreads * kLines);
}

}  // namespace
