// Sound clips as the game holds them: a name (for a compliment, the text the result screen shows), a
// length, and the id of the clip the audio backend loaded. Clips are shared and never change once loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_catalog.h"
#include "platform/engine/registry.h"

struct AudioClip {
  std::string name;
  double length = 0;  // seconds
  int clipId = -1;    // the backend's clip; -1 when loading failed (playing it stays silent)

  // Loads `info` through the installed backend, which may decode it in the background (the length is then
  // the catalogue's); a clip whose file is missing keeps its name (so texts that come from clip names still
  // show) with clipId -1.
  static std::shared_ptr<const AudioClip> Load(const ClipInfo& info);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Loads every clip of a catalogue list, in order.
std::vector<AudioClipPtr> LoadClips(const std::vector<ClipInfo>& infos);

// The clips of the game's catalogue (content/audio/clips.json); the backend loads each file once.
struct GameClips {
  std::vector<AudioClipPtr> music;
  std::vector<AudioClipPtr> effects;
  std::vector<AudioClipPtr> compliments;

  // Reads `catalogPath` and loads every clip it lists through the installed backend.
  static GameClips Load(const std::string& catalogPath);
  // The first clip of any list named `name`, or nullptr.
  AudioClipPtr Find(const std::string& name) const;
};

// Clips read as their name in scripts and the inspector.
template <>
struct NodeTraits<AudioClipPtr> {
  static constexpr bool custom = true;
  static Node Make(const AudioClipPtr& clip) {
    Node n;
    if (!clip) return n;
    n.kind = Node::Kind::Text;
    n.text = clip->name;
    return n;
  }
};
