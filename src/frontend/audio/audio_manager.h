// The game's single audio player: named sound entries, background music picked at random from `bg`, and a
// source of its own for the spoken compliments. It survives scene changes and honours the "Sound" (effects
// and compliments) and "Music" settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/audio/souns_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AudioManager : public Component {
 public:
  // The one live instance.
  static inline Ref<AudioManager> Inst;

  std::vector<SounsManager> sounsManagers;
  std::vector<AudioClipPtr> Compliment_Clip;  // clip names are the compliment texts shown to the player
  Ref<AudioSource> CClip;                     // the source reserved for compliments
  std::vector<AudioClipPtr> bg;               // background music tracks
  int32_t temp = 0;                           // index into `bg` of the track last chosen

  // The settings: 1 on (also when never stored), 0 off; written unchanged.
  static int32_t Sound();
  static void SetSound(int32_t value);
  static int32_t Music();
  static void SetMusic(int32_t value);

  // With music on: plays a `bg` track on every entry named `soundname`, from its beginning, at `volume`
  // (the track already playing on that entry, or a new random one when it is not playing).
  void M_Play(std::string soundname, float volume);
  // With sound on: plays every entry named `soundname` once (its own clip).
  void S_Play(std::string soundname);
  // With sound on: plays `clip` on CClip.
  void CompliSound(AudioClipPtr clip);
  // With music on: pauses every entry named `soundname`.
  void S_Pause(std::string soundname);
  // Stops every entry named `soundname`, whatever the settings.
  void Stop(std::string soundname);
  // Pauses every entry, whatever the settings; CClip is left alone.
  void StopAll();
  // CompliSound with the compliment clip of that name (for controls and scripts); nothing if none.
  void CompliSoundNamed(std::string clipName);

  // Reads the property values for the registry.
  int32_t SoundValue() const { return Sound(); }
  int32_t MusicValue() const { return Music(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};
