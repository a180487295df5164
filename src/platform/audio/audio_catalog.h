// The index of the game's sound clips (content/audio/clips.json): the background music tracks, the named
// effects and the spoken compliments, whose names are the texts the result screen shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

class AudioCatalog {
 public:
  // Reads the index at `path`, resolving each clip's file against the index's folder. A missing or
  // malformed index logs one line and yields an empty catalogue; a malformed entry is skipped with a line.
  static AudioCatalog Load(const std::string& path);

  // The first clip of any list (music, effects, compliments, in that order) named `name`; nullptr if none.
  const ClipInfo* Find(std::string_view name) const;
  // True when no list holds a clip.
  bool Empty() const { return music.empty() && effects.empty() && compliments.empty(); }

  std::vector<ClipInfo> music;
  std::vector<ClipInfo> effects;
  std::vector<ClipInfo> compliments;
};
