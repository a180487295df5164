// The store when saving fails for reasons outside the game: a read-only save file, side files (-wal,
// -shm) that cannot be used, another program holding the lock. The player's file is never moved aside,
// changes are kept and saved once saving works again, and the reason is there to tell the player.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the file refuse writes for this process: immutable when running as root (root writes through
// permission bits), read-only permission bits otherwise. False when neither is possible here.
bool SetReadOnly(const std::string& path, bool readOnly) {
  if (geteuid() != 0) return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

int LogLinesWith(uint64_t since, const std::string& text) {
  int n = 0;
  for (const std::string& line : Log::Since(since, nullptr)) n += line.find(text) != std::string::npos;
  return n;
}

// SQLite waits for another connection's lock by sleeping through its file-system layer: this layer, made
// the default while it lives, counts those sleeps, so a test sees whether a connection waited at all
// however fast the machine is.
class SleepCountingVfs {
 public:
  SleepCountingVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;  // the same files and locks, only the sleep is counted
    vfs_.zName = "velvetine-sleep-counting";
    vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
      ++sleeps_;
      return base_->xSleep(base_, microseconds);
    };
    registered_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
  }
  ~SleepCountingVfs() {
    if (registered_) sqlite3_vfs_unregister(&vfs_);
  }
  bool Registered() const { return registered_; }
  int Sleeps() const { return sleeps_; }

 private:
  static inline sqlite3_vfs* base_ = nullptr;
  static inline std::atomic<int> sleeps_{0};
  sqlite3_vfs vfs_{};
  bool registered_ = false;
};

std::unique_ptr<SqlitePreferences> StoreWithCoins(const std::string& path, int coins) {
  auto store = SqlitePreferences::Open(path);
  if (store) store->SetInt("Coin", coins);
  return store;
}

TEST(SaveFaults, AReadOnlySaveFileIsToldOnceAndItsChangesAreSavedWhenItIsWritableAgain) {
  TempDir dir{"velvetine-save-faults"};
  const std::string path = dir.File("prefs.sqlite");
  StoreWithCoins(path, 500).reset();
  if (!SetReadOnly(path, true)) GTEST_SKIP() << "cannot make a file read-only here";
  struct Restore {
    std::string path;
    ~Restore() { SetReadOnly(path, false); }
  } restore{path};

  const uint64_t logStart = Log::NextSequence();
  auto store = SqlitePreferences::Open(path);
  ASSERT_NE(store, nullptr);
  store->SetReopenInterval(0ms);
  EXPECT_EQ(store->GetInt("Coin"), 500);
  EXPECT_EQ(store->SaveProblem(), "");
  store->SetInt("Coin", 650);
  for (int frame = 0; frame < 30; ++frame) store->Commit();
  const std::string problem = store->SaveProblem();
  EXPECT_NE(problem.find("read-only"), std::string::npos) << problem;
  EXPECT_NE(problem.find(path), std::string::npos) << problem;
  EXPECT_EQ(store->GetInt("Coin"), 650) << "the game plays on with the change";
  EXPECT_EQ(store->QueuedWrites(), 1u) << "kept for a later retry";
  EXPECT_EQ(LogLinesWith(logStart, "could not save"), 1) << "logged once, not every frame";
  EXPECT_EQ(LogLinesWith(logStart, "cannot be saved"), 1);

  ASSERT_TRUE(SetReadOnly(path, false));
  store->Commit();
  EXPECT_EQ(store->SaveProblem(), "");
  EXPECT_EQ(store->QueuedWrites(), 0u);
  store.reset();
  EXPECT_EQ(SqlitePreferences::Open(path)->GetInt("Coin"), 650);
}

TEST(SaveFaults, ASoundStoreIsNeverMovedAsideForItsSideFiles) {
  struct Case {
    const char* what;
    const char* side;
    bool asRootToo;
  };
  const Case cases[] = {
      {"-wal is a folder", "-wal", true},
      {"-shm is a folder", "-shm", true},
      {"-wal belongs to another user", "-wal", false},
      {"-shm belongs to another user", "-shm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.asRootToo && geteuid() == 0) continue;  // root may write any user's file
    TempDir dir{"velvetine-save-faults"};
    const std::string path = dir.File("prefs.sqlite");
    StoreWithCoins(path, 777).reset();
    const std::string side = path + c.side;
    if (c.asRootToo) {
      ASSERT_TRUE(fs::create_directory(side));
      std::ofstream(side + "/leftover") << "x";
    } else {
      std::ofstream(side) << "";
      ASSERT_EQ(chmod(side.c_str(), 0), 0);
    }
    const std::string before = ReadFile(path);

    std::string error;
    auto store = SqlitePreferences::Open(path, &error);
    if (!store) {
      EXPECT_NE(error.find(side), std::string::npos) << "names the file: " << error;
      EXPECT_NE(error.find("untouched"), std::string::npos) << error;
      EXPECT_NE(error.find("Remove"), std::string::npos) << "says what to do: " << error;
    } else {
      EXPECT_EQ(store->GetInt("Coin"), 777);
      store.reset();
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "never moved aside";
    EXPECT_EQ(ReadFile(path), before);

    fs::remove_all(side);
    auto fixed = SqlitePreferences::Open(path);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->GetInt("Coin"), 777) << "the player's coins are still there";
  }
}

TEST(SaveFaults, AnotherProgramsLockNeverMakesAFrameWaitAndALongOneIsTold) {
  SleepCountingVfs vfs;
  ASSERT_TRUE(vfs.Registered());
  TempDir dir{"velvetine-save-faults"};
  const std::string path = dir.File("prefs.sqlite");
  auto store = StoreWithCoins(path, 500);
  ASSERT_NE(store, nullptr);
  store->Commit();
  store->SetLockPatience(300ms);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // The count sees waiting: a connection that is willing to wait for the lock sleeps before it gives up.
  sqlite3* patient = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &patient), SQLITE_OK);
  sqlite3_busy_timeout(patient, 20);
  EXPECT_EQ(sqlite3_exec(patient, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
  sqlite3_close(patient);
  EXPECT_GT(vfs.Sleeps(), 0);

  // Forty frames with a change each: each commit finds the lock taken and comes back without waiting.
  const uint64_t logStart = Log::NextSequence();
  const int sleepsBefore = vfs.Sleeps();
  for (int frame = 0; frame < 40; ++frame) {
    store->SetInt("Coin", 500 + frame);
    store->Commit();
  }
  EXPECT_EQ(vfs.Sleeps(), sleepsBefore) << "a frame waited for the lock";
  EXPECT_EQ(LogLinesWith(logStart, "could not save"), 1) << "the commits did meet the lock";
  EXPECT_EQ(store->QueuedWrites(), 1u);
  EXPECT_EQ(store->SaveProblem(), "") << "a short lock is not worth telling";

  std::this_thread::sleep_for(350ms);
  store->Commit();
  const std::string problem = store->SaveProblem();
  EXPECT_NE(problem.find("locked"), std::string::npos) << problem;

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->Commit();
  EXPECT_EQ(store->SaveProblem(), "");
  EXPECT_EQ(store->QueuedWrites(), 0u);
  store.reset();
  EXPECT_EQ(SqlitePreferences::Open(path)->GetInt("Coin"), 539);
}

}  // namespace
