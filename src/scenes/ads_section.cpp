/*
 * Completes the scene's advertising: makes sure the ad object carries the facade and both network
 * adapters, then builds the overlay for the adverts and ties it to the background music. It needs
 * the front end's parts filled in first, or it builds an ad object of its own.
 */
#include "scenes/ads_section.h"

#include <memory>

#include "ads/ad_manager.h"
#include "ads/ad_music_pause.h"
#include "ads/admob_manger.h"
#include "ads/facebook_ads_manager.h"
#include "frontend/audio/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr const char* kAdObjectName = "AdManager";
}  // namespace

void BuildAdsSection(DressUpParts& parts) {
  GameObject* ads = parts.frontEnd.adObject;
  if (!ads) {
    // Built here instead, hidden like the front end's, so the facade and the adapters still exist.
    ads = GameObject::Create(kAdObjectName);
    ads->SetActive(false);
    ads->AddComponent<AdManager>();
    Log::Write("Ads: the scene has no ad object; one is built without a start-up to switch it on");
  }
  // Added only where missing, so an adapter already on the object is not doubled.
  if (!ads->GetComponent<AdmobManger>()) ads->AddComponent<AdmobManger>();
  if (!ads->GetComponent<FacebookAdsManager>()) ads->AddComponent<FacebookAdsManager>();

  GameObject* overlay = GameObject::Create("AdOverlay");
  auto* canvas = overlay->AddComponent<Canvas>();
  if (parts.canvas)
    if (auto* game = parts.canvas->GetComponent<Canvas>()) canvas->size = game->size;
  canvas->sortingOrder = AdOverlay::kSortingOrder;
  overlay->AddComponent<RectTransform>();
  // The callback below holds a share of this object, which keeps it alive after the function
  // returns. Only sources named "background" are listed, and without an audio manager the list is
  // empty.
  auto music = std::make_shared<AdMusicPause>([] {
    std::vector<Ref<AudioSource>> sources;
    if (AudioManager* audio = AudioManager::Inst.get())
      for (SounsManager& entry : audio->sounsManagers)
        if (entry.name == "background") sources.push_back(entry.AudioSource);
    return sources;
  });
  overlay->AddComponent<AdOverlay>()->onFullScreen = [music](bool up) { music->FullScreenChanged(up); };
}
