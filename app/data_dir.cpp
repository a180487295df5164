#include "data_dir.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/prefs/sqlite_preferences.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"

namespace fs = std::filesystem;

namespace {

// Earlier builds kept their data one folder deeper (Velvetine/Velvetine). The files move up into the
// single-level folder once, when it has no saved data of its own yet, so no saved game is left behind.
void MoveUpFromDoubledFolder(const std::string& dir) {
  std::error_code ec;
  const fs::path old = fs::path(dir) / "Velvetine";
  const std::string prefs = std::string(SqlitePreferences::kFileName);
  if (!fs::is_directory(old, ec) || fs::exists(fs::path(dir) / prefs, ec)) return;
  for (const std::string& name :
       {prefs, prefs + "-wal", prefs + "-shm", std::string(kLogFileName), std::string("icons")}) {
    const fs::path from = old / name;
    if (fs::exists(fs::symlink_status(from, ec)) && !fs::exists(fs::path(dir) / name, ec))
      fs::rename(from, fs::path(dir) / name, ec);
  }
  fs::remove(old, ec);  // only when it is empty now
}

std::string DefaultDataDir() {
  // SDL_GetPrefPath needs no SDL_Init and creates the folder itself; without an organisation it is one
  // level: ~/.local/share/Velvetine.
  if (char* path = SDL_GetPrefPath("", "Velvetine")) {
    std::string dir(path);
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    MoveUpFromDoubledFolder(dir);
    return dir;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velvetine";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/velvetine";
  return {};
}

}  // namespace

std::string PrepareDataDir(const std::string& requested, std::string* error) {
  std::string dir = requested.empty() ? DefaultDataDir() : requested;
  if (dir.empty()) {
    *error = "no data folder: HOME is not set; give one with --data-dir DIR";
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    *error = "cannot create the data folder " + dir + (ec ? ": " + ec.message() : ": it is not a folder");
    return {};
  }
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    *error = "cannot write to the data folder " + dir + "; give another with --data-dir DIR";
    return {};
  }
  return dir;
}

bool RemoveGameFiles(const std::string& dir, std::string* error) {
  const std::string prefs = std::string(SqlitePreferences::kFileName);
  for (const std::string& name :
       {prefs, prefs + "-wal", prefs + "-shm", std::string(kLogFileName),
        std::string(FileAnalytics::kFileName), std::string(LocalGameServices::kFileName)}) {
    const fs::path path = fs::path(dir) / name;
    std::error_code ec;
    // Only plain files (or links) of ours: a folder of that name is someone else's and is left alone.
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) continue;
    if (fs::is_directory(st)) {
      *error = "--fresh: " + path.string() + " is a folder, not the game's file; remove it yourself";
      return false;
    }
    if (!fs::remove(path, ec) || ec) {
      *error = "--fresh: cannot remove " + path.string() + (ec ? ": " + ec.message() : "");
      return false;
    }
  }
  return true;
}
