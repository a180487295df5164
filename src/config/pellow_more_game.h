// The more-games panel: turns the configuration's cross-promotion entries into picture buttons on the home
// screen (entries 0 and 1), the level map (2 and 3) and the result screen (4 and later).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "config/firebase_data.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class GameObject;

class Pellow_More_Game : public Component {
 public:
  // Builds one copy of a template under `parent` and returns its root (the engine activates it after).
  using Prefab = std::function<GameObject*(GameObject* parent)>;

  static inline Ref<Pellow_More_Game> inst;

  // One promotion button: a Button with an Image and a DownloadAdImage that starts disabled.
  Prefab AdsPrefeb;
  Ref<GameObject> HomePenal, LevelPenal, SubmitPanel;  // where the copies go
  Ref<GameObject> Home, Level, Submit;                 // sections shown once their place holds a button

  // Distance between the centres of neighbouring buttons in a row (layout units); each row is centred.
  float ButtonStep = 260;

  // Builds a button for every entry of APIManager.more, in order (once, when the component first runs).
  // A long list is built over several frames, kBuildSliceMs of each, so start-up never stalls on it; every
  // button is placed once, where it belongs in its finished row.
  void OnGetAdsData();
  // Entries whose buttons are still to be built.
  size_t Unbuilt() const { return entries_.size() - next_; }
  static constexpr double kBuildSliceMs = 4;
  static constexpr size_t kMinButtonsPerFrame = 16;
  // Opens `url` with the system's handler for web addresses.
  void OnClickAds(std::string url);

  void Awake() override;
  void Start() override;

 private:
  void BuildSlice();
  void BuildButton(size_t i);
  Routine BuildRest();

  std::vector<More> entries_;  // copied at the start, so the buttons stay as built if the list changes
  size_t next_ = 0;
};
