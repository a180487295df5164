/*
 * Turns catalogue entries into shared clips by passing each one to the installed audio backend,
 * which must therefore be in place before anything is loaded.
 */
#include "platform/audio/audio_clip.h"

AudioClipPtr AudioClip::Load(const ClipInfo& info) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = info.name;
  // Decoding can wait: a launch goes on while the backend loads the sound on its own thread.
  clip->clipId = AudioBackend::Current().LoadClipInBackground(info);
  // The backend reports 0 for an unknown id, so after a failed load the catalogue's length is kept
  // instead.
  clip->length = clip->clipId >= 0 ? AudioBackend::Current().ClipLength(clip->clipId) : info.length;
  return clip;
}

std::vector<AudioClipPtr> LoadClips(const std::vector<ClipInfo>& infos) {
  std::vector<AudioClipPtr> clips;
  clips.reserve(infos.size());
  for (const ClipInfo& info : infos) clips.push_back(AudioClip::Load(info));
  return clips;
}

GameClips GameClips::Load(const std::string& catalogPath) {
  AudioCatalog catalog = AudioCatalog::Load(catalogPath);
  GameClips clips;
  clips.music = LoadClips(catalog.music);
  clips.effects = LoadClips(catalog.effects);
  clips.compliments = LoadClips(catalog.compliments);
  return clips;
}

AudioClipPtr GameClips::Find(const std::string& name) const {
  // Empty pointers in a list are skipped, and the first match wins.
  for (const auto* list : {&music, &effects, &compliments})
    for (const AudioClipPtr& clip : *list)
      if (clip && clip->name == name) return clip;
  return nullptr;
}
