/*
 * Remembers in `paused_` each source it pauses, so that only those resume, then empties the list.
 */
#include "ads/ad_music_pause.h"

void AdMusicPause::FullScreenChanged(bool up) {
  if (up) {
    if (!music_) return;
    for (Ref<AudioSource>& source : music_())
      if (source && source->IsPlaying()) {
        source->Pause();
        paused_.push_back(source);
      }
    return;
  }
  for (Ref<AudioSource>& source : paused_)
    if (source) source->UnPause();
  paused_.clear();
}
