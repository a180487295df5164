// Draws what the simulated ad networks have on screen, over everything else of the game: each banner as a
// strip at the top of the canvas that reads as a test ad of its network with its unit or placement id, and
// the full-screen advert as a card over a dark backdrop that swallows every tap meant for the game beneath,
// with a close control and, for a rewarded video, its countdown. Sits on a canvas of its own that sorts
// above the game's; built by the scene, and told of every change by the ad screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/services/ads/ad_screen.h"

class GameObject;
class Text;

class AdOverlay : public Component, public AdPresenter {
 public:
  // The canvas sorting order of the overlay: above every screen of the game.
  static constexpr int kSortingOrder = 1000;

  // Called when a full-screen advert comes up (true) and when it goes (false): the game pauses its music.
  std::function<void(bool fullScreenUp)> onFullScreen;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void AdScreenChanged() override;

  // Whether a full-screen advert is drawn.
  bool FullScreenUp() const { return fullScreenUp_; }

 private:
  void Rebuild();
  void BuildBanner(const AdScreen::View& view);
  void BuildFullScreen(const AdScreen::View& view);
  // Shows this overlay on the installed networks' screen; false while there are none.
  bool TakeUpScreen();
  // A tap on `obj` is the player's click on `ad`: the network hears of it, the player sees a toast.
  void ClickThrough(GameObject* obj, std::weak_ptr<SimAd> ad, const char* listenerName);
  void ShowToast(const std::string& text);
  void UpdateCountdown();

  AdScreen* screen_ = nullptr;
  Ref<GameObject> views_;
  std::vector<Ref<GameObject>> built_;
  Ref<Text> countdown_;
  Ref<Text> rewardLine_;
  Ref<GameObject> toast_;
  double toastUntil_ = 0;
  bool fullScreenUp_ = false;
};
