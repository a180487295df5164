// Keeps the game loop's screens clear of a banner advert. While the ad overlay draws a banner strip across
// the top of the game, each listed screen gives that strip up: its rectangle ends at the banner's lower
// edge. The controls of a screen's upper third move down with its top edge (below the banner), those of
// its lower third stay with its bottom edge (the drawer and its tabs), and those between move down by
// half the strip, so every control stays whole, readable and apart. When the banner goes, the screens
// take the whole height back.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;

class BannerClearance : public Component {
 public:
  // The screens that give up the strip: full-screen panels, children of the screens root.
  std::vector<Ref<GameObject>> screens;

  // The banner height the screens leave free now (canvas units; 0 without a banner).
  float Reserved() const { return reserved_; }
  // The height of the top of the game that banners cover now: what the ad overlay draws.
  static float CoveredHeight();

  // Anchors each screen's placed controls to the edge they sit by (every section has built its
  // controls by then).
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply(float height);
  float reserved_ = 0;
};

// Puts the clearance on the screens root for the game loop's screens.
void AddBannerClearance(GameObject* screensRoot, const std::vector<GameObject*>& screens);
