/*
 * Assembles the audio object from the game's clips: one AudioManager filled with entries and
 * tracks, plus a separate source for compliments. The manager's Awake reads these entries to
 * create their sources, so it has to run after this function has filled them.
 */
#include "frontend/audio/audio_setup.h"

#include <filesystem>

#include "frontend/audio/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

std::string AudioCatalogPath(const std::string& contentDir) {
  return (std::filesystem::path(contentDir) / "audio" / "clips.json").string();
}

GameObject* BuildAudioManagerObject(const std::string& name, const GameClips& clips, GameObject* parent) {
  GameObject* obj = GameObject::Create(name, parent);
  auto* manager = obj->AddComponent<AudioManager>();
  if (clips.music.empty()) Log::Write("Audio: the catalogue has no background track; the game stays quiet");
  manager->bg = clips.music;
  manager->Compliment_Clip = clips.compliments;
  // The music entry's own clip is never played (tracks come from bg); it names the first track for the
  // inspector.
  manager->sounsManagers.push_back(
      {"background", clips.music.empty() ? nullptr : clips.music.front(), {}, true});
  // Each effect is entered under its clip's name, which is the name S_Play looks for. The clip
  // must not be null, since its name is read here.
  for (const AudioClipPtr& effect : clips.effects)
    manager->sounsManagers.push_back({effect->name, effect, {}, false});
  auto* compliments = obj->AddComponent<AudioSource>();
  compliments->playOnAwake = false;
  manager->CClip = compliments;
  return obj;
}
