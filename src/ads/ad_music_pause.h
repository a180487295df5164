// Holds the game's music while a full-screen advert is up, the way the system pauses a game under an ad's
// own activity: the music that was playing pauses when the advert comes up and carries on from where it was
// when it goes. Music that was not playing (switched off, or paused by the player) is left alone.
#pragma once

#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/engine/object.h"

class AdMusicPause {
 public:
  // A full-screen advert came up (true) or went (false).
  void FullScreenChanged(bool up);

 private:
  std::vector<Ref<AudioSource>> paused_;
};
