// The audio object as the scenes hold it: an AudioManager with one entry per effect, the looping
// "background" music entry, the background tracks, the compliment clips and the compliment source.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

class GameObject;

// The catalogue of the game's clips under `contentDir` (audio/clips.json).
std::string AudioCatalogPath(const std::string& contentDir);

// Creates the audio object `name` under `parent` (nullptr: a root of the scene being built), its
// AudioManager filled from `clips`. Call while a scene or copy is being built, so fields are set first.
GameObject* BuildAudioManagerObject(const std::string& name, const GameClips& clips,
                                    GameObject* parent = nullptr);
