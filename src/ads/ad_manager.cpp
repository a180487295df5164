#include "ads/ad_manager.h"

#include "ads/admob_manger.h"
#include "ads/facebook_ads_manager.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/stored_keys.h"

namespace {

// Read at every call, so a priority that changes while the game runs takes effect on the next request.
bool GooglePriority() {
  return Keys::AdsPriority().Get() == "google";
}

// The adapter that serves this request, or nullptr with a log line when it is not running (the ad object
// not switched on yet): the request is then dropped, as when nothing is loaded.
AdmobManger* Admob(const char* request) {
  if (AdmobManger* a = AdmobManger::inst.get()) return a;
  Log::Write(std::string("AdManager: the AdMob adapter is not running; no ") + request + " is shown");
  return nullptr;
}

FacebookAdsManager* Facebook(const char* request) {
  if (FacebookAdsManager* f = FacebookAdsManager::Inst.get()) return f;
  Log::Write(std::string("AdManager: the Audience Network adapter is not running; no ") + request +
             " is shown");
  return nullptr;
}

}  // namespace

void AdManager::Awake() {
  if (!inst) inst = this;
}

void AdManager::OnShowBannerAds() {
  if (GooglePriority()) {
    if (AdmobManger* a = Admob("banner")) a->ShowBanner();
  } else if (FacebookAdsManager* f = Facebook("banner")) {
    f->LoadBanner();
  }
}

void AdManager::OnShowInterstitial() {
  if (GooglePriority()) {
    if (AdmobManger* a = Admob("interstitial")) a->ShowIntetrtitial();
  } else if (FacebookAdsManager* f = Facebook("interstitial")) {
    f->ShowInterstitial();
  }
}

void AdManager::OnShowRewardAds(const std::string& key, int32_t index, int32_t video) {
  if (GooglePriority()) {
    if (AdmobManger* a = Admob("rewarded video")) a->ShowRewarVideo(key, index, video);
  } else if (FacebookAdsManager* f = Facebook("rewarded video")) {
    f->ShowRewardedVideo(key, index, video);
  }
}

REGISTER_TYPE(AdManager) {
  type.Instance("inst", &AdManager::inst);
  type.Op("OnShowBannerAds", &AdManager::OnShowBannerAds);
  type.Op("OnShowInterstitial", &AdManager::OnShowInterstitial);
  type.Op("OnShowRewardAds", &AdManager::OnShowRewardAds);
}
