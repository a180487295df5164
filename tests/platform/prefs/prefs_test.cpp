// The preference stores: typed values, the SQLite file surviving reopen, a crash and a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Checks that stored preferences come back with the right value and type, and that the SQLite file
// survives reopening, damage and a killed writer. The typed tests run the same steps on a memory
// store and a SQLite store, fetching the store again after each Reopen. The other tests open the
// file by path, often through a second connection, to see what has really been saved. The crash
// test forks a writer, kills it and compares the file with the frames the writer reported.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content and writes the bytes unchanged, which the damage cases rely on.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs the same behaviour checks on both stores; Reopen() closes and reopens the SQLite file so that
// every check also holds for what was saved.
class MemoryStore {
 public:
  Preferences& Store() { return store_; }
  void Reopen() {}

 private:
  MemoryPreferences store_;
};

class SqliteStore {
 public:
  // Leaves the check to Reopen, because a fatal assertion cannot be used in a constructor.
  SqliteStore() { Reopen(); }
  Preferences& Store() { return *store_; }
  void Reopen() {
    // The old store must save and close before the file is opened again. This ends every reference
    // that Store() gave out, so tests call Store() anew after Reopen.
    store_.reset();
    store_ = SqlitePreferences::OpenInDir(dir_.Path());
    ASSERT_NE(store_, nullptr);
  }

 private:
  TempDir dir_{"velvetine-prefs"};
  // Declared after the folder and so destroyed before it: the store closes while its file still
  // exists.
  std::unique_ptr<SqlitePreferences> store_;
};

template <class T>
class PreferencesTest : public ::testing::Test {
 protected:
  T fixture_;
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferencesTest, StoreKinds);

TYPED_TEST(PreferencesTest, TextsAndIntegersAreSeparateTypesAndEitherWriteReplacesTheKey) {
  Preferences& p = this->fixture_.Store();
  EXPECT_FALSE(p.HasKey("Coins"));
  EXPECT_EQ(p.GetInt("Coins"), 0);
  EXPECT_EQ(p.GetInt("Coins", 42), 42);
  EXPECT_EQ(p.GetString("Coins"), "");
  EXPECT_EQ(p.GetString("Coins", "none"), "none");

  p.SetString("Category0", "true");
  p.SetInt("TotalPairCount", 7);
  p.SetString("Empty", "");
  p.Commit();
  this->fixture_.Reopen();
  Preferences& q = this->fixture_.Store();
  EXPECT_EQ(q.GetString("Category0"), "true");
  EXPECT_EQ(q.GetInt("Category0", -1), -1) << "a text is not read as an integer";
  EXPECT_EQ(q.GetInt("TotalPairCount"), 7);
  EXPECT_EQ(q.GetString("TotalPairCount", "def"), "def") << "an integer is not read as a text";
  EXPECT_TRUE(q.HasKey("Empty"));
  EXPECT_EQ(q.GetString("Empty", "def"), "") << "an empty text is stored, not missing";

  // Swaps the types of both keys, so each write has to clear the value of the other type.
  q.SetInt("Category0", 3);
  q.SetString("TotalPairCount", "8");
  q.Commit();
  this->fixture_.Reopen();
  Preferences& r = this->fixture_.Store();
  EXPECT_EQ(r.GetInt("Category0"), 3);
  EXPECT_EQ(r.GetString("Category0", "def"), "def");
  EXPECT_EQ(r.GetString("TotalPairCount"), "8");
  EXPECT_EQ(r.GetInt("TotalPairCount", -1), -1);
}

TYPED_TEST(PreferencesTest, OddKeysAndExtremeValuesRoundTrip) {
  Preferences& p = this->fixture_.Store();
  // Would break out of a statement built by joining strings, so it checks that keys are handled as
  // plain data.
  const std::string quoteKey = "x'); DROP TABLE prefs; --";
  const std::string unicode = "Prinzessin \xC3\xA4\xC3\xB6 \xE2\x9C\xA8 \"quoted\"\n2nd line";
  p.SetString(quoteKey, unicode);
  p.SetInt("Min", INT32_MIN);
  p.SetInt("Max", INT32_MAX);
  p.SetString("", "empty key");
  // The lengths 10 and 3 are needed, because a string made from the bare literal would end at the
  // zero byte.
  p.SetString(std::string("nul\0inside", 10), std::string("a\0b", 3));
  p.Commit();
  this->fixture_.Reopen();
  Preferences& q = this->fixture_.Store();
  EXPECT_EQ(q.GetString(quoteKey), unicode);
  EXPECT_EQ(q.GetInt("Min"), INT32_MIN);
  EXPECT_EQ(q.GetInt("Max"), INT32_MAX);
  EXPECT_EQ(q.GetString(""), "empty key");
  EXPECT_EQ(q.GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
}

TYPED_TEST(PreferencesTest, DumpListsEveryKeySortedWithItsType) {
  Preferences& p = this->fixture_.Store();
  p.SetInt("b", 2);
  p.SetString("a", "one");
  p.SetString("c", "x");
  // Replaces the text "x" under the same key, so the dump must show one entry for c, an integer
  // with no text left over.
  p.SetInt("c", 3);
  p.Commit();
  this->fixture_.Reopen();
  const std::vector<Preferences::Entry> dump = this->fixture_.Store().Dump();
  ASSERT_EQ(dump.size(), 3u);
  EXPECT_EQ(dump[0].key, "a");
  EXPECT_FALSE(dump[0].isInt);
  EXPECT_EQ(dump[0].text, "one");
  EXPECT_EQ(dump[1].key, "b");
  EXPECT_TRUE(dump[1].isInt);
  EXPECT_EQ(dump[1].value, 2);
  EXPECT_EQ(dump[2].key, "c");
  EXPECT_TRUE(dump[2].isInt);
  EXPECT_EQ(dump[2].value, 3);
  EXPECT_EQ(dump[2].text, "");
}

TEST(SqlitePreferencesTest, WritesReachTheFileOnlyAtCommitAndTheDestructorCommits) {
  TempDir dir{"velvetine-prefs"};
  const std::string path = dir.File("prefs.sqlite");
  auto writer = SqlitePreferences::Open(path);
  ASSERT_NE(writer, nullptr);
  writer->SetInt("Coin", 100);
  writer->SetString("Sound", "1");
  EXPECT_EQ(writer->GetInt("Coin"), 100) << "reads see a write at once";
  EXPECT_EQ(writer->QueuedWrites(), 2u);
  // A second connection sees only what is in the file, not the writer's queue.
  EXPECT_FALSE(SqlitePreferences::Open(path)->HasKey("Coin")) << "not saved before Commit";

  writer->Commit();
  EXPECT_EQ(writer->QueuedWrites(), 0u);
  EXPECT_EQ(SqlitePreferences::Open(path)->GetInt("Coin"), 100);

  writer->SetInt("Coin", 100);
  EXPECT_EQ(writer->QueuedWrites(), 0u) << "rewriting the same value queues nothing";
  writer->SetInt("Coin", 150);
  // No Commit comes before this, so the 150 can reach the file only through the destructor.
  writer.reset();
  EXPECT_EQ(SqlitePreferences::Open(path)->GetInt("Coin"), 150);
}

TEST(SqlitePreferencesTest, DamagedFilesAreMovedAsideAndAnEmptyStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"garbage",
       [](const std::string& path) { WriteFile(path, std::string(4096, 'x') + "not a database"); }},
      {"truncated",
       [](const std::string& path) {
         {
           // The inner block closes the store, and so saves the keys, before the file is cut.
           auto store = SqlitePreferences::Open(path);
           for (int i = 0; i < 2000; ++i) store->SetString("Key" + std::to_string(i), std::string(200, 'v'));
         }
         // The values alone take 400,000 bytes, so half the file is far more than a header and the
         // cut goes through real data.
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"other table shape",
       [](const std::string& path) {
         {
           auto store = SqlitePreferences::Open(path);
           store->SetInt("a", 1);
         }
         // A valid SQLite file whose prefs table lacks the columns the store reads.
         const std::string bytes = ReadFile(path);
         // SQLite keeps the text of CREATE TABLE in the file, so the column names can be found and
         // changed as bytes. The search must match the store's own statement exactly, spaces
         // included.
         auto pos = bytes.find("text TEXT, value INTEGER");
         ASSERT_NE(pos, std::string::npos);
         std::string changed = bytes;
         // The new text has the same 24 characters, so nothing else in the file shifts and it
         // stays a valid database.
         changed.replace(pos, 24, "txet TEXT, eulav INTEGER");
         WriteFile(path, changed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the numbering of the moved files starts at 1 again.
    TempDir dir{"velvetine-prefs"};
    const std::string path = dir.File("prefs.sqlite");
    c.damage(path);
    // Must be read before Open, which moves the file away.
    const std::string damaged = ReadFile(path);

    std::string error;
    auto store = SqlitePreferences::Open(path, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->MovedAsidePath(), path + ".corrupt-1");
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), damaged) << "the bad file is kept for inspection";
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    store->SetInt("Coin", 5);
    store.reset();

    auto reopened = SqlitePreferences::Open(path);
    // The replacement is a sound store, so opening it again moves nothing.
    EXPECT_EQ(reopened->MovedAsidePath(), "");
    EXPECT_EQ(reopened->GetInt("Coin"), 5);
    // Closes the store before the file under it is overwritten.
    reopened.reset();

    // A second damage does not overwrite the first one's copy.
    WriteFile(path, "garbage again, long enough to be read as a header.............................");
    reopened = SqlitePreferences::Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->MovedAsidePath(), path + ".corrupt-2");
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), damaged);
  }
}

TEST(SqlitePreferencesTest, AnEmptyFileIsANewStoreNotADamagedOne) {
  TempDir dir{"velvetine-prefs"};
  const std::string path = dir.File("prefs.sqlite");
  // SQLite takes a file of zero bytes as a new, empty database.
  WriteFile(path, "");
  auto store = SqlitePreferences::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->MovedAsidePath(), "");
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST(SqlitePreferencesTest, APlaceWhereNoStoreCanBeMadeGivesAnErrorNotACrash) {
  TempDir dir{"velvetine-prefs"};
  std::string error;
  // Open does not create missing folders, and the error names the path it could not use.
  EXPECT_EQ(SqlitePreferences::Open(dir.File("missing/folder/prefs.sqlite"), &error), nullptr);
  EXPECT_NE(error.find("missing/folder/prefs.sqlite"), std::string::npos) << error;

  // No folder can be made below a plain file, whatever rights the user has.
  WriteFile(dir.File("plain-file"), "x");
  // Emptied so that the first message cannot satisfy the check below.
  error.clear();
  EXPECT_EQ(SqlitePreferences::OpenInDir(dir.File("plain-file/data"), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// The keys of one frame of the crash test; all are written in the same frame.
constexpr int kKeysPerFrame = 8;
std::string FrameKey(int frame, int k) {
  return "Frame" + std::to_string(frame) + "Key" + std::to_string(k);
}

// Runs in the forked child and never returns. It leaves through _exit, which skips the exit
// handlers copied from the test program; codes 3 and 4 show up in the parent's status message.
[[noreturn]] void RunFramesUntilKilled(const std::string& path, int firstFrame, int reportFd) {
  auto store = SqlitePreferences::Open(path);
  if (!store) _exit(3);
  for (int frame = firstFrame;; ++frame) {
    // The value names its frame and key: frame 12, key 3 gives 1203. With k below 8 no two frames
    // share a value.
    for (int k = 0; k < kKeysPerFrame; ++k) store->SetInt(FrameKey(frame, k), frame * 100 + k);
    store->SetString("Frame" + std::to_string(frame) + "Text",
                     std::string(300, static_cast<char>('a' + frame % 26)));
    store->SetInt("LastFrame", frame);
    // The frame is reported only after its commit, so the parent may expect every reported frame
    // in the file.
    store->Commit();
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
}

TEST(SqlitePreferencesTest, AKillMidStreamKeepsEveryCommittedFrameWhole) {
  TempDir dir{"velvetine-prefs"};
  const std::string path = dir.File("prefs.sqlite");
  int nextFrame = 0;
  // Several rounds on the same file, each killed after a different number of frames and a different pause
  // after the last report, so that the kill falls at different points of a frame and of its commit.
  for (int round = 0; round < 8; ++round) {
    // From 20 frames in the first round to 230 in the last, with pauses from 0 to 679
    // microseconds.
    const int framesBeforeKill = 20 + 30 * round;
    const auto pause = std::chrono::microseconds(97 * round);
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The parent has no store open here, since the one from the last round closed with its loop
    // body. A SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunFramesUntilKilled(path, nextFrame, fds[1]);
    }
    // The parent must give up its own write end, or the loop that drains the pipe would never see
    // its end and would block.
    close(fds[1]);
    int reported = -1;
    for (int i = 0; i < framesBeforeKill; ++i) {
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    std::this_thread::sleep_for(pause);
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone its file locks are released and no more reports can arrive.
    waitpid(child, &status, 0);
    // Only a death by this signal counts; a writer that stopped by itself would not have tested a
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own: " << status;
    // Frames reported after the last one read were committed too.
    int more;
    while (read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) reported = more;
    close(fds[0]);

    auto store = SqlitePreferences::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->MovedAsidePath(), "");
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    const int last = store->GetInt("LastFrame", -1);
    // Can be larger than the last report when the kill falls between a commit and its report.
    EXPECT_GE(last, reported);
    // Starts at frame 0, so the frames of earlier rounds are checked again after each new kill.
    for (int frame = 0; frame <= last; ++frame) {
      for (int k = 0; k < kKeysPerFrame; ++k) {
        ASSERT_EQ(store->GetInt(FrameKey(frame, k), -1), frame * 100 + k)
            << "frame " << frame << " key " << k;
      }
      ASSERT_EQ(store->GetString("Frame" + std::to_string(frame) + "Text").size(), 300u) << "frame " << frame;
    }
    // The frame being written when the kill came is either wholly there (then it is `last`) or wholly absent.
    for (int k = 0; k < kKeysPerFrame; ++k) EXPECT_FALSE(store->HasKey(FrameKey(last + 1, k)));
    EXPECT_FALSE(store->HasKey("Frame" + std::to_string(last + 1) + "Text"));
    // Goes on after the last saved frame, so no key is written twice and the next absent frame is
    // again last + 1.
    nextFrame = last + 1;
  }
}

}  // namespace
