#include "ads/ad_manager.h"

#include "platform/engine/registry.h"
#include "platform/log/log.h"

// No network adapter is wired yet: every request is logged and nothing is shown, so the game never waits
// on an advert.
void AdManager::Awake() {
  if (!inst) inst = this;
}

void AdManager::OnShowBannerAds() {
  Log::Write("AdManager: no ad network serves banners yet");
}

void AdManager::OnShowInterstitial() {
  Log::Write("AdManager: no ad network serves interstitials yet");
}

void AdManager::OnShowRewardAds(const std::string& key, int32_t index, int32_t video) {
  Log::Write("AdManager: no ad network serves rewarded videos yet (request " + key + " " +
             std::to_string(index) + " " + std::to_string(video) + ")");
}

REGISTER_TYPE(AdManager) {
  type.Instance("inst", &AdManager::inst);
  type.Op("OnShowBannerAds", &AdManager::OnShowBannerAds);
  type.Op("OnShowInterstitial", &AdManager::OnShowInterstitial);
  type.Op("OnShowRewardAds", &AdManager::OnShowRewardAds);
}
