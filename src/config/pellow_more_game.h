// The more-games panel: turns the configuration's cross-promotion entries into picture buttons on the home
// screen (entries 0 and 1), the level map (2 and 3) and the result screen (4 and later).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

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

  // Builds a button for every entry of APIManager.more, in order (once, when the component first runs).
  void OnGetAdsData();
  // Opens `url` with the system's handler for web addresses.
  void OnClickAds(std::string url);

  void Awake() override;
  void Start() override;
};
