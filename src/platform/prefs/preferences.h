// The persistent key-value store of the game: texts and 32-bit integers, two separate types.
// Game code reaches the live store through PlayerPrefs (player_prefs.h); backends own the instance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Preferences {
 public:
  struct Entry {
    std::string key;
    bool isInt = false;
    std::string text;   // when !isInt
    int32_t value = 0;  // when isInt
  };

  virtual ~Preferences() = default;
  // The stored text, or `def` when the key is missing or holds an integer.
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  // The stored integer, or `def` when the key is missing or holds a text.
  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  // Replaces the key (of either type) with a text; visible to reads at once.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Replaces the key (of either type) with an integer; visible to reads at once.
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  // Whether the key exists, of either type.
  virtual bool HasKey(std::string_view key) const = 0;
  // Makes every write since the last commit durable (the engine calls it at the end of each frame and at
  // exit).
  virtual void Commit() = 0;
  // Every key with its type and value, sorted by key.
  virtual std::vector<Entry> Dump() const = 0;
  // Empty while changes are saved; else a sentence for the player saying why progress cannot be saved
  // now (the changes are kept and saving goes on being tried).
  virtual std::string SaveProblem() const { return {}; }
};
