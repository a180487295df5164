/*
 * Keeps typed entries in an ordered map: both setters go through Put and the keyed reads through
 * Find, so a key holds one type at a time and reading it as the other yields the default.
 */
#include "platform/prefs/memory_preferences.h"

#include <utility>

std::string MemoryPreferences::GetString(std::string_view key, std::string_view def) const {
  const Entry* entry = Find(key);
  return entry && !entry->isInt ? entry->text : std::string(def);
}

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t def) const {
  const Entry* entry = Find(key);
  return entry && entry->isInt ? entry->value : def;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  Put(Entry{std::string(key), false, std::string(value), 0});
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) {
  Put(Entry{std::string(key), true, {}, value});
}

bool MemoryPreferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

std::vector<Preferences::Entry> MemoryPreferences::Dump() const {
  std::vector<Entry> out;
  out.reserve(entries_.size());
  // Map order gives the key-sorted result that Preferences promises.
  for (const auto& [key, entry] : entries_) out.push_back(entry);
  return out;
}

bool MemoryPreferences::Put(Entry entry) {
  // Only the field of the entry's type counts; the other one is cleared so that Dump stays clean.
  if (entry.isInt) {
    entry.text.clear();
  } else {
    entry.value = 0;
  }
  auto it = entries_.find(entry.key);
  if (it == entries_.end()) {
    // Copied first, because the entry that owns the key is moved in the same call.
    std::string key = entry.key;
    entries_.emplace(std::move(key), std::move(entry));
    return true;
  }
  Entry& old = it->second;
  // Storing 5 over 5 returns false, so SqlitePreferences queues no write; 5 over the text "5"
  // changes the type and returns true.
  if (old.isInt == entry.isInt && old.value == entry.value && old.text == entry.text) return false;
  old = std::move(entry);
  return true;
}

const Preferences::Entry* MemoryPreferences::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}
