// Static access to the live preference store, the way game code reads and writes its saved state.
// The store is one of the services set (platform/services/services.h): the launch installs the SQLite
// store once at start-up; tests install an in-memory one. Every call throws MissingService without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"
#include "platform/services/services.h"

class PlayerPrefs {
 public:
  // Installs the store that every call below uses (not owned); nullptr removes it.
  static void Install(Preferences* store) { Services::Install(store); }
  // The installed store, or nullptr (the engine's frame commits it when there is one).
  static Preferences* Store() { return Services::Find<Preferences>(); }

  static std::string GetString(std::string_view key, std::string_view def = "") {
    return Current().GetString(key, def);
  }
  static int32_t GetInt(std::string_view key, int32_t def = 0) { return Current().GetInt(key, def); }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }

 private:
  static Preferences& Current() { return Services::Get<Preferences>(); }
};
