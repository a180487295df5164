// The game's saved preferences in an SQLite file (<data folder>/prefs.sqlite, WAL journal).
// Everything is read into memory at open; reads never touch the file. Writes change memory at once and
// are queued; Commit, once per frame, saves the frame's writes in one transaction, so a crash keeps every
// committed frame whole and loses at most the frame in progress.
// A frame never waits on the file: a commit that finds it locked by another program, or read-only, keeps
// its changes queued and is tried again at the next frame; SaveProblem() tells the player why, at once
// for a read-only file, after kLockPatience for a lock.
#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/memory_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferences : public Preferences {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates the store at `path`. A file that is damaged or no database at all is logged, moved
  // aside to `path`.corrupt-<n> and replaced by an empty store. A sound database is never moved aside: when
  // it cannot be used (a side file -wal / -shm that is a folder or belongs to another user, a permission,
  // ...) the result is null with a message in `error` naming the file and the fix. Null too when no store
  // can be made there at all (unwritable folder, ...).
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, std::string* error = nullptr);
  // Open() on <dataDir>/prefs.sqlite, creating the folder when it is missing.
  static std::unique_ptr<SqlitePreferences> OpenInDir(const std::string& dataDir,
                                                      std::string* error = nullptr);
  // Commits what is still queued.
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  std::string GetString(std::string_view key, std::string_view def = "") const override;
  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  // Saves every queued write in one transaction without waiting for a lock; on failure logs once, keeps the
  // queue and retries at the next call (reopening a read-only file now and then).
  void Commit() override;
  std::string SaveProblem() const override { return saveProblem_; }
  // How long a lock of another program may last before the player is told (tests shorten it).
  void SetLockPatience(std::chrono::milliseconds patience) { lockPatience_ = patience; }
  // How often a store that refused writes (read-only) is reopened to try again (tests shorten it).
  void SetReopenInterval(std::chrono::milliseconds interval) { reopenEvery_ = interval; }
  static constexpr std::chrono::milliseconds kLockPatience{3000};
  static constexpr std::chrono::milliseconds kReopenEvery{2000};
  std::vector<Entry> Dump() const override;

  // Keys written since the last successful commit.
  size_t QueuedWrites() const { return queued_.size(); }
  // "ok", or SQLite's description of what is damaged in the file.
  std::string IntegrityCheck();
  // Where a bad file found at open was moved to; empty when the file was sound.
  const std::string& MovedAsidePath() const { return movedAside_; }
  const std::string& Path() const { return path_; }

 private:
  SqlitePreferences() = default;
  void Close();
  // Opens the connection to path_ and prepares the statements; an SQLite result code (openStep_ says
  // which step failed).
  int OpenConnection();
  // One transaction with every queued write; an SQLite result code.
  int WriteQueued();

  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  MemoryPreferences cache_;
  std::set<std::string, std::less<>> queued_;
  bool commitFailing_ = false;
  int failCode_ = 0;
  std::string openStep_;
  std::string saveProblem_;
  std::chrono::milliseconds lockPatience_ = kLockPatience;
  std::chrono::milliseconds reopenEvery_ = kReopenEvery;
  std::chrono::steady_clock::time_point failingSince_, lastReopen_;
};
