// Holds the game's music while a full-screen advert is up, the way the system pauses a game under an ad's
// own activity: the music that was playing pauses when the advert comes up and carries on from where it was
// when it goes. Music that was not playing (switched off, or paused by the player) is left alone.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/engine/object.h"

class AdMusicPause {
 public:
  // The sources that play the game's background music; the scene wires the front end's audio manager.
  using MusicSources = std::function<std::vector<Ref<AudioSource>>()>;
  explicit AdMusicPause(MusicSources music) : music_(std::move(music)) {}

  // A full-screen advert came up (true) or went (false).
  void FullScreenChanged(bool up);

 private:
  MusicSources music_;
  std::vector<Ref<AudioSource>> paused_;
};
