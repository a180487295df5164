// Static access to the live preference store, the way game code reads and writes its saved state.
// The backend installs the store once at start-up; tests install an in-memory one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"

class PlayerPrefs {
 public:
  // Installs the store that every call below uses (not owned).
  static void Install(Preferences* store) { store_ = store; }
  static Preferences* Store() { return store_; }

  static std::string GetString(std::string_view key, std::string_view def = "") {
    return store_->GetString(key, def);
  }
  static int32_t GetInt(std::string_view key, int32_t def = 0) { return store_->GetInt(key, def); }
  static void SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }
  static void SetInt(std::string_view key, int32_t value) { store_->SetInt(key, value); }
  static bool HasKey(std::string_view key) { return store_->HasKey(key); }

 private:
  static inline Preferences* store_ = nullptr;
};
