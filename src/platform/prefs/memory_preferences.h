// A preference store held in memory only: the store of tests, and the cache behind the SQLite store.
#pragma once

#include <functional>
#include <map>

#include "platform/prefs/preferences.h"

class MemoryPreferences : public Preferences {
 public:
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  // Nothing to make durable.
  void Commit() override {}
  std::vector<Entry> Dump() const override;

  // Stores `entry` as it is; true when that changed the store (a new key, type or value).
  bool Put(Entry entry);
  // The entry of `key`, or null.
  const Entry* Find(std::string_view key) const;
  size_t Size() const { return entries_.size(); }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};
