/*
 * Keeps the adverts on screen and turns what happens to them into network events. Adverts enter
 * through ShowBanner and ShowFullScreen; the player's actions and the clock then act on the stored
 * views, and SendEvents picks the events by network and kind. SimAd::Send only queues them on the
 * worker, so the game's handlers run later, not inside these methods. The presenter is called
 * directly, once the views are updated, so it can read the new state at once.
 */
#include "platform/services/ads/ad_screen.h"

#include <algorithm>
#include <cstdio>

namespace {

enum class Moment { Shown, Clicked, Earned, Closed, Destroyed };

// The two dialects of one design: which events each network sends when something happens on screen.
void SendEvents(SimAd& ad, Moment moment, ServerValidation validation) {
  const bool admob = ad.Network() == AdNetworkName::Admob;
  const AdKind kind = ad.Kind();
  switch (moment) {
    case Moment::Shown:
      // An AdMob banner reports nothing when it appears; a full-screen advert sends Opened,
      // followed by Started if it is rewarded.
      if (!admob) {
        ad.Send(AdEvent::Impression);
      } else if (kind != AdKind::Banner) {
        ad.Send(AdEvent::Opened);
        if (kind == AdKind::Rewarded) ad.Send(AdEvent::Started);
      }
      return;
    case Moment::Clicked:
      if (!admob) {
        ad.Send(AdEvent::Clicked);
      } else if (kind == AdKind::Banner) {
        // The banner opens its page, the game is left, and the player comes back.
        ad.Send(AdEvent::Opened);
        ad.Send(AdEvent::LeftApplication);
        ad.Send(AdEvent::Closed);
      } else {
        ad.Send(AdEvent::LeftApplication);
      }
      return;
    case Moment::Earned:
      // Under a validation setting that is neither Ok nor Fail, the second network sends nothing,
      // so the game gets no answer about the reward.
      if (admob)
        ad.Send(AdEvent::Rewarded);
      else if (validation == ServerValidation::Ok)
        ad.Send(AdEvent::ServerValidated);
      else if (validation == ServerValidation::Fail)
        ad.Send(AdEvent::ServerValidationFailed);
      return;
    case Moment::Closed:
      ad.Send(AdEvent::Closed);
      // The second network's ad activity always reports going away, after a close too.
      if (!admob) ad.Send(AdEvent::ActivityDestroyed);
      return;
    case Moment::Destroyed:
      if (!admob) ad.Send(AdEvent::ActivityDestroyed);
      return;
  }
}

}  // namespace

bool AdScreen::ShowBanner(const std::shared_ptr<SimAd>& ad) {
  for (const View& v : banners_)
    if (v.ad == ad) return true;
  banners_.push_back(View{ad, 0, false});
  SendEvents(*ad, Moment::Shown, settings_.validation);
  Changed();
  return true;
}

bool AdScreen::ShowFullScreen(const std::shared_ptr<SimAd>& ad) {
  if (fullScreen_.ad) return false;
  fullScreen_ = View{ad, ad->Kind() == AdKind::Rewarded ? settings_.rewardSeconds : 0, false};
  SendEvents(*ad, Moment::Shown, settings_.validation);
  Changed();
  return true;
}

// Takes an advert down without sending an event, unlike Close. SimAd::Dispose comes through here,
// and an advert that is not on screen leaves the presenter uncalled.
void AdScreen::Remove(const SimAd* ad) {
  const size_t before = banners_.size();
  std::erase_if(banners_, [ad](View& v) {
    if (v.ad.get() != ad) return false;
    v.ad->LeftScreen();
    return true;
  });
  bool changed = banners_.size() != before;
  if (fullScreen_.ad.get() == ad) {
    fullScreen_.ad->LeftScreen();
    fullScreen_ = View{};
    changed = true;
  }
  if (changed) Changed();
}

void AdScreen::Tick(double seconds) {
  if (!fullScreen_.ad || fullScreen_.ad->Kind() != AdKind::Rewarded || fullScreen_.earned) return;
  fullScreen_.remaining -= seconds;
  // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16 rather than
  // 0, which would cost one more frame.
  if (fullScreen_.remaining <= 1e-9) Earn();
}

bool AdScreen::Earn() {
  // The earned flag lets each showing pay out once, whether Tick or a direct call ends the
  // countdown.
  if (!fullScreen_.ad || fullScreen_.ad->Kind() != AdKind::Rewarded || fullScreen_.earned) return false;
  fullScreen_.remaining = 0;
  fullScreen_.earned = true;
  SendEvents(*fullScreen_.ad, Moment::Earned, settings_.validation);
  Changed();
  return true;
}

bool AdScreen::Close() {
  if (!fullScreen_.ad) return false;
  // Sent before the take-down, while the advert still holds its surface, so the queued events keep
  // that surface alive until delivery.
  SendEvents(*fullScreen_.ad, Moment::Closed, settings_.validation);
  TakeDownFullScreen();
  return true;
}

bool AdScreen::Destroy() {
  if (!fullScreen_.ad) return false;
  SendEvents(*fullScreen_.ad, Moment::Destroyed, settings_.validation);
  TakeDownFullScreen();
  return true;
}

bool AdScreen::Click(const SimAd* ad) {
  // Without the null test, a null `ad` would match the empty full-screen slot and be dereferenced.
  if (fullScreen_.ad.get() == ad && ad) {
    SendEvents(*fullScreen_.ad, Moment::Clicked, settings_.validation);
    return true;
  }
  for (const View& v : banners_)
    if (v.ad.get() == ad && ad) {
      SendEvents(*v.ad, Moment::Clicked, settings_.validation);
      return true;
    }
  return false;
}

std::string AdScreen::Describe() const {
  std::string out;
  auto line = [&out](const View& v, const std::string& extra) {
    if (!out.empty()) out += "\n";
    out += std::string(AdKindWord(v.ad->Kind())) + " " + AdNetworkWord(v.ad->Network()) + " " +
           v.ad->UnitId() + extra;
  };
  for (const View& v : banners_) line(v, "");
  if (fullScreen_.ad) {
    std::string extra;
    if (fullScreen_.ad->Kind() == AdKind::Rewarded) {
      char left[32];
      std::snprintf(left, sizeof left, " %.1fs left", std::max(0.0, fullScreen_.remaining));
      extra = fullScreen_.earned ? " earned" : left;
    }
    line(fullScreen_, extra);
  }
  return out.empty() ? "nothing" : out;
}

AdScreen::~AdScreen() {
  // Adverts still up let go of their surfaces, so neither outlives the networks.
  for (View& v : banners_) v.ad->LeftScreen();
  if (fullScreen_.ad) fullScreen_.ad->LeftScreen();
}

void AdScreen::TakeDownFullScreen() {
  // The local pointer keeps the advert alive through LeftScreen, and the presenter, called last,
  // already finds the slot empty.
  std::shared_ptr<SimAd> ad = std::move(fullScreen_.ad);
  fullScreen_ = View{};
  if (ad) ad->LeftScreen();
  Changed();
}

void AdScreen::Changed() {
  if (presenter_) presenter_->AdScreenChanged();
}
