// Where the game keeps its saved data (preferences and log): a folder given on the command line, else the
// user's data folder for the game. Also `--fresh`, which removes only the files the game keeps there.
#pragma once

#include <string>

// The data folder to use, created when missing: `requested` when given, else SDL's preference path for
// Velvetine (~/.local/share/Velvetine, one level; files of the older Velvetine/Velvetine move up into it),
// else $XDG_DATA_HOME/velvetine or ~/.local/share/velvetine. Empty, with a one-line `error`,
// when it cannot be created or written to.
std::string PrepareDataDir(const std::string& requested, std::string* error);
// Removes the game's own files from `dir` (prefs.sqlite with its -wal and -shm, velvetine.log) and nothing
// else; false with `error` when one of them exists and cannot be removed.
bool RemoveGameFiles(const std::string& dir, std::string* error);

// The log file's name inside the data folder.
inline constexpr const char* kLogFileName = "velvetine.log";
