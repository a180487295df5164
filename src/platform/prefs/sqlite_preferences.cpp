#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

namespace {

constexpr int kTypeText = 0;
constexpr int kTypeInt = 1;
// At launch, before the first frame: long enough to ride out a checkpoint of another connection.
constexpr int kOpenBusyTimeoutMs = 250;
// The last commit at exit may wait a little for another program's lock; frames never wait.
constexpr int kFinalBusyTimeoutMs = 1000;

// Why an open attempt failed, and whether the file itself is to blame (then it is moved aside).
struct OpenFailure {
  std::string reason;
  bool badFile = false;
};

// Damage to the database itself: the only errors for which a store is moved aside.
bool IsDamageCode(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a table of another shape
      return true;
    default:
      return false;
  }
}

bool IsLockCode(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Whether the file at `path` starts like an SQLite database: such a file is the player's saved progress,
// and an error that is not damage to it (a side file that cannot be opened, a permission) never gets it
// moved aside.
bool ReadsAsDatabase(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// Whether the error at open is the file's own fault: damage to a database, or something at `path` that is
// no database at all.
bool IsBadFile(const std::string& path, int code) {
  if (IsDamageCode(code)) return true;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  return (code & 0xff) == SQLITE_CANTOPEN && !ReadsAsDatabase(path) &&
         !std::filesystem::is_regular_file(path, ec);
}

// The side file (write-ahead log or shared-memory index) of `path` that is not an ordinary file this
// program may write, with what is wrong with it; empty when both are fine or absent.
std::string SideFileFault(const std::string& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(side, ec);
    if (ec || !std::filesystem::exists(status)) continue;
    if (!std::filesystem::is_regular_file(status)) return side + " is not an ordinary file";
    if (access(side.c_str(), R_OK | W_OK) != 0) return side + " cannot be written by this user";
  }
  return {};
}

// A clear message for an error that leaves the store unusable but the file sound: names the file and
// what the player can do.
std::string SoundFileMessage(const std::string& path, const std::string& reason) {
  const std::string side = SideFileFault(path);
  if (!side.empty())
    return side + " (" + reason + "). Your saved progress in " + path + " is untouched. Remove " + side +
           " or give it back to your user (for example after running the game "
           "with sudo), then start the game again.";
  return reason + ". Your saved progress in " + path +
         " is untouched. Check that the file and its folder can be read and written by your user, then start "
         "the game again.";
}

// What the player is told when saving fails, by the error's kind.
std::string SaveProblemText(const std::string& path, int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "Your progress cannot be saved: the save file " + path +
             " is read-only. Make it writable and your progress since then is saved.";
    case SQLITE_FULL:
      return "Your progress cannot be saved: the disk holding " + path + " is full.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Your progress cannot be saved: another program keeps the save file " + path +
             " locked. Close it and your progress is saved.";
    default:
      return "Your progress cannot be saved to " + path + " (" + std::string(sqlite3_errstr(code)) + ").";
  }
}

std::string ErrorText(sqlite3* db, int code) {
  // The connection's message describes its last call, which a reset may have cleared: then the code's.
  std::string text = db ? sqlite3_errmsg(db) : "";
  if (text.empty() || text == "not an error") text = sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

// A text column with every byte, embedded NULs included.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column))
              : std::string();
}

// Runs `sql` and hands back the first column of its first row (empty when there is none).
int QueryText(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (firstValue) *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string FirstFreeAsidePath(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(candidate + "-wal", ec)) {
      return candidate;
    }
  }
}

// Moves the file and its write-ahead log aside; the shared-memory index is only a cache and is removed.
bool MoveAside(const std::string& path, std::string* dest) {
  std::error_code ec;
  *dest = FirstFreeAsidePath(path);
  std::filesystem::rename(path, *dest, ec);
  if (ec) return false;
  if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", *dest + "-wal", ec);
  std::filesystem::remove(path + "-shm", ec);
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenInDir(const std::string& dataDir,
                                                                std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    const std::string reason = "cannot create the data folder " + dataDir + ": " + ec.message();
    Log::Write("Preferences: " + reason);
    if (error) *error = reason;
    return nullptr;
  }
  return Open((std::filesystem::path(dataDir) / kFileName).string(), error);
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, std::string* error) {
  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences());
  store->path_ = path;

  // One attempt to open the file as it is; OpenFailure says why not.
  auto attempt = [&]() -> std::optional<OpenFailure> {
    SqlitePreferences& s = *store;
    auto bad = [&](int rc) { return IsBadFile(path, rc); };
    int rc = s.OpenConnection();
    if (rc != SQLITE_OK) return OpenFailure{s.openStep_ + ": " + ErrorText(s.db_, rc), bad(rc)};
    std::string check;
    rc = QueryText(s.db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return OpenFailure{"check failed: " + ErrorText(s.db_, rc), bad(rc)};
    if (check != "ok") return OpenFailure{"damaged: " + check, true};

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(s.db_, "SELECT key, type, text, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return OpenFailure{"unexpected table: " + ErrorText(s.db_, rc), bad(rc)};
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const std::string key = ColumnText(select, 0);
      const int type = sqlite3_column_int(select, 1);
      if (type == kTypeText) {
        s.cache_.Put(Entry{key, false, ColumnText(select, 2), 0});
        continue;
      }
      const int64_t value = sqlite3_column_int64(select, 3);
      if (type == kTypeInt && value >= std::numeric_limits<int32_t>::min() &&
          value <= std::numeric_limits<int32_t>::max()) {
        s.cache_.Put(Entry{key, true, {}, static_cast<int32_t>(value)});
      } else {
        Log::Write("Preferences: skipped the unreadable stored key '" + key + "'");
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return OpenFailure{"cannot read: " + ErrorText(s.db_, rc), bad(rc)};
    // From here on no frame waits for another program's lock: a commit that cannot take it is kept.
    sqlite3_busy_timeout(s.db_, 0);
    return std::nullopt;
  };

  std::optional<OpenFailure> failure = attempt();
  std::error_code ec;
  if (failure && failure->badFile && std::filesystem::exists(path, ec)) {
    store->Close();
    store->cache_ = MemoryPreferences();
    std::string dest;
    if (MoveAside(path, &dest)) {
      Log::Write("Preferences: " + path + " is unusable (" + failure->reason + "); moved it to " + dest +
                 " and started with empty preferences");
      store->movedAside_ = dest;
      failure = attempt();
    } else {
      failure->reason += "; moving it aside failed too";
    }
  }
  if (failure) {
    std::string reason = path + ": " + failure->reason;
    // A sound file that cannot be used now (its side files, a permission) stays where it is, with a
    // message that names the file and the fix.
    if (ReadsAsDatabase(path)) reason = SoundFileMessage(path, failure->reason);
    Log::Write("Preferences: no saved preferences: " + reason);
    if (error) *error = reason;
    return nullptr;
  }
  return store;
}

int SqlitePreferences::OpenConnection() {
  openStep_ = "cannot open";
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  std::string mode;
  openStep_ = "cannot switch to WAL";
  rc = QueryText(db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return rc;
  if (mode != "wal") Log::Write("Preferences: " + path_ + " keeps journal mode '" + mode + "' (no WAL here)");
  openStep_ = "cannot set synchronous";
  rc = QueryText(db_, "PRAGMA synchronous=NORMAL", nullptr);
  if (rc != SQLITE_OK) return rc;
  openStep_ = "cannot create the table";
  // A read-only file already holding the table is fine: its changes are kept until saving works.
  if (sqlite3_db_readonly(db_, "main") != 1) {
    rc = sqlite3_exec(
        db_,
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
        "text TEXT, value INTEGER) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, text, value) VALUES (?1, ?2, ?3, ?4)"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  openStep_ = "cannot prepare";
  for (auto& [stmt, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

SqlitePreferences::~SqlitePreferences() {
  if (db_ && !queued_.empty()) sqlite3_busy_timeout(db_, kFinalBusyTimeoutMs);
  Commit();
  if (!queued_.empty())
    Log::Write("Preferences: " + std::to_string(queued_.size()) + " changes could not be saved to " + path_ +
               " before the game ended");
  Close();
}

void SqlitePreferences::Close() {
  for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view def) const {
  return cache_.GetString(key, def);
}

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t def) const {
  return cache_.GetInt(key, def);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  if (cache_.Put(Entry{std::string(key), false, std::string(value), 0})) queued_.emplace(key);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  if (cache_.Put(Entry{std::string(key), true, {}, value})) queued_.emplace(key);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
  return cache_.HasKey(key);
}

std::vector<Preferences::Entry> SqlitePreferences::Dump() const {
  return cache_.Dump();
}

void SqlitePreferences::Commit() {
  if (queued_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  // A store that refused writes as read-only is reopened now and then: the file may be writable again.
  if (commitFailing_ && !IsLockCode(failCode_) && now - lastReopen_ >= reopenEvery_) {
    lastReopen_ = now;
    Close();
    if (OpenConnection() == SQLITE_OK) {
      sqlite3_busy_timeout(db_, 0);
    } else {
      Close();
    }
  }
  const int rc = db_ ? WriteQueued() : SQLITE_CANTOPEN;
  if (rc != SQLITE_OK) {
    if (!commitFailing_) {
      Log::Write("Preferences: could not save " + std::to_string(queued_.size()) + " changes to " + path_ +
                 ": " + ErrorText(db_, rc) + "; they stay in memory and saving is retried every frame");
      failingSince_ = now;
      lastReopen_ = now;
    }
    commitFailing_ = true;
    failCode_ = rc;
    // A lock is told to the player only once it has lasted; anything else at once.
    if (saveProblem_.empty() && (!IsLockCode(rc) || now - failingSince_ >= lockPatience_)) {
      saveProblem_ = SaveProblemText(path_, rc);
      Log::Write("Preferences: " + saveProblem_);
    }
    return;
  }
  if (commitFailing_) Log::Write("Preferences: saving to " + path_ + " works again");
  commitFailing_ = false;
  saveProblem_.clear();
  queued_.clear();
}

int SqlitePreferences::WriteQueued() {
  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = run(begin_);
  if (rc != SQLITE_OK) return rc;
  for (const std::string& key : queued_) {
    const Entry* entry = cache_.Find(key);
    if (!entry) continue;
    sqlite3_bind_text(upsert_, 1, entry->key.data(), static_cast<int>(entry->key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, entry->isInt ? kTypeInt : kTypeText);
    if (entry->isInt) {
      sqlite3_bind_null(upsert_, 3);
      sqlite3_bind_int(upsert_, 4, entry->value);
    } else {
      sqlite3_bind_text(upsert_, 3, entry->text.data(), static_cast<int>(entry->text.size()), SQLITE_STATIC);
      sqlite3_bind_null(upsert_, 4);
    }
    rc = run(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_OK) break;
  }
  if (rc == SQLITE_OK) rc = run(commit_);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) run(rollback_);
  return rc;
}

std::string SqlitePreferences::IntegrityCheck() {
  if (!db_) return "not open";
  std::string all;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return ErrorText(db_, rc);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (!all.empty()) all += "; ";
    all += text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return ErrorText(db_, rc);
  return all;
}
