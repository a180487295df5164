#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

namespace {

constexpr int kTypeText = 0;
constexpr int kTypeInt = 1;
// Long enough to ride out a checkpoint of another connection, short enough not to stall a frame.
constexpr int kBusyTimeoutMs = 250;

// Why an open attempt failed, and whether the file itself is to blame (then it is moved aside).
struct OpenFailure {
  std::string reason;
  bool badFile = false;
};

bool IsBadFileCode(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR:  // a table of another shape, or a file SQLite cannot make sense of
      return true;
    default:
      return false;
  }
}

std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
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
    int rc = sqlite3_open_v2(path.c_str(), &s.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return OpenFailure{"cannot open: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};
    sqlite3_extended_result_codes(s.db_, 1);
    sqlite3_busy_timeout(s.db_, kBusyTimeoutMs);
    std::string mode;
    rc = QueryText(s.db_, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK)
      return OpenFailure{"cannot switch to WAL: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};
    if (mode != "wal")
      Log::Write("Preferences: " + path + " keeps journal mode '" + mode + "' (no WAL here)");
    rc = QueryText(s.db_, "PRAGMA synchronous=NORMAL", nullptr);
    if (rc != SQLITE_OK) return OpenFailure{"cannot set synchronous: " + ErrorText(s.db_, rc), false};
    std::string check;
    rc = QueryText(s.db_, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return OpenFailure{"check failed: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};
    if (check != "ok") return OpenFailure{"damaged: " + check, true};
    rc = sqlite3_exec(
        s.db_,
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
        "text TEXT, value INTEGER) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
      return OpenFailure{"cannot create the table: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(s.db_, "SELECT key, type, text, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return OpenFailure{"unexpected table: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};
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
    if (rc != SQLITE_DONE) return OpenFailure{"cannot read: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};

    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&s.begin_, "BEGIN IMMEDIATE"},
        {&s.upsert_, "INSERT OR REPLACE INTO prefs (key, type, text, value) VALUES (?1, ?2, ?3, ?4)"},
        {&s.commit_, "COMMIT"},
        {&s.rollback_, "ROLLBACK"},
    };
    for (auto& [stmt, sql] : statements) {
      rc = sqlite3_prepare_v3(s.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) return OpenFailure{"cannot prepare: " + ErrorText(s.db_, rc), IsBadFileCode(rc)};
    }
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
    const std::string reason = path + ": " + failure->reason;
    Log::Write("Preferences: no saved preferences: " + reason);
    if (error) *error = reason;
    return nullptr;
  }
  return store;
}

SqlitePreferences::~SqlitePreferences() {
  Commit();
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
  if (queued_.empty() || !db_) return;
  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = run(begin_);
  if (rc == SQLITE_OK) {
    for (const std::string& key : queued_) {
      const Entry* entry = cache_.Find(key);
      if (!entry) continue;
      sqlite3_bind_text(upsert_, 1, entry->key.data(), static_cast<int>(entry->key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, entry->isInt ? kTypeInt : kTypeText);
      if (entry->isInt) {
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_int(upsert_, 4, entry->value);
      } else {
        sqlite3_bind_text(upsert_, 3, entry->text.data(), static_cast<int>(entry->text.size()),
                          SQLITE_STATIC);
        sqlite3_bind_null(upsert_, 4);
      }
      rc = run(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (rc != SQLITE_OK) break;
    }
    if (rc == SQLITE_OK) rc = run(commit_);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) run(rollback_);
  }
  if (rc != SQLITE_OK) {
    if (!commitFailing_) {
      Log::Write("Preferences: could not save " + std::to_string(queued_.size()) + " changes to " + path_ +
                 ": " + ErrorText(db_, rc) + "; they stay in memory and saving is retried every frame");
    }
    commitFailing_ = true;
    return;
  }
  if (commitFailing_) Log::Write("Preferences: saving to " + path_ + " works again");
  commitFailing_ = false;
  queued_.clear();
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
