#include "ads/ad_music_pause.h"

#include "frontend/audio/audio_manager.h"

void AdMusicPause::FullScreenChanged(bool up) {
  if (up) {
    AudioManager* audio = AudioManager::Inst.get();
    if (!audio) return;
    for (SounsManager& entry : audio->sounsManagers)
      if (entry.name == "background" && entry.AudioSource && entry.AudioSource->IsPlaying()) {
        entry.AudioSource->Pause();
        paused_.push_back(entry.AudioSource);
      }
    return;
  }
  for (Ref<AudioSource>& source : paused_)
    if (source) source->UnPause();
  paused_.clear();
}
