// One named sound entry of the audio manager: its clip, its own sound source and whether it loops.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/object.h"

struct SounsManager {
  std::string name;  // the key operations address it by; "background" is the music entry
  AudioClipPtr audioClip;
  Ref<::AudioSource> AudioSource;  // created by the manager when it is created
  bool IsLoop = false;
};
