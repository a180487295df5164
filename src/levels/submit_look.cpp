/*
 * Pays out and presents the result of a submitted look, then leads on from it. Opening the panel
 * averages the stars that ReadyPanel left in PlayerData, reloads the stored percentage and grants
 * coins and diamonds from it at once. The amounts stay in `coin` and `Diamond` for the
 * double-reward request, and resultRaisedCount tells Restart whether a completion has to be taken
 * back. StartPlay chooses the next level from the total count of completed levels, ten to a
 * category.
 */
#include "levels/submit_look.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ads/ad_manager.h"
#include "ads/admob_manger.h"
#include "ads/facebook_ads_manager.h"
#include "frontend/audio/audio_manager.h"
#include "levels/doll_placement.h"
#include "levels/play_panel.h"
#include "platform/device/device.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "wardrobe/cloth_manager.h"

namespace {

void SetText(const Ref<Text>& label, int64_t value) {
  if (label) label->text = std::to_string(value);
}

void Show(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Narrows by saturating: 5000000000 becomes 2147483647 instead of wrapping.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void SubmitLook::OnEnable() {
  using P = PlayerData;
  // A dress look is averaged over 7 categories, a top and bottom look over 8. Categories not worn
  // still count in the divisor and the division drops the remainder: 5 + 3 + 2 over 7 gives 1
  // star.
  if (P::Dress_Star >= 1) {
    tempStar = (P::Dress_Star + P::Hair_Star + P::Shoes_Star + P::Bag_Star + P::Earring_Star +
                P::Necklace_Star + P::Eye_Star) /
               7;
  } else if (P::Top_Star >= 1 && P::Bottom_Star >= 1) {
    tempStar = (P::Bottom_Star + P::Top_Star + P::Hair_Star + P::Shoes_Star + P::Bag_Star + P::Earring_Star +
                P::Necklace_Star + P::Eye_Star) /
               8;
  }
  P::TotalStar = tempStar;
  for (const Ref<GameObject>& star : Star) Show(star, false);
  // While both networks' interstitials count as shown, the adapters start the fill when their ad closes.
  if (!AdmobManger::isInterShow || !FacebookAdsManager::isInterShow) FillStar(tempStar);

  const int32_t n = P::CurrentCatIndex, m = P::CurentPairIndex;
  P::PairPersantage = Keys::LevelPercentage(n, m).Get();
  const int32_t score = P::PairPersantage;
  // CopmpairPair raises the level count at exactly 100, so the same test tells Restart what to
  // undo.
  resultRaisedCount = score == 100;
  const ClothBundle* bundle = ClothManager::inst ? ClothManager::inst->CurrentBundle() : nullptr;
  // A look that matches nothing earns a flat 500 coins, whatever the bundle offers.
  if (score < 1) {
    coin = 500;
    Diamond = 0;
  } else {
    const int64_t full = bundle ? bundle->Coin : 0;
    // Multiplied before dividing, since score / 100 alone would be 0 below a full score. A bundle
    // of 1000 coins at 75 percent pays 750. The 64-bit `full` keeps the product from overflowing.
    coin = Clamp32(full * score / 100);
    // Diamonds are not weighted: from 75 percent the bundle's whole amount is paid, below that
    // none.
    Diamond = score >= 75 && bundle ? bundle->Diamond : 0;
  }
  if (CoinManager::Instance) CoinManager::Instance->AddCoins(coin);
  SetText(Txt_Coin, coin);
  // Only the label shows the doubled sum; CoinManager has received the single one. Doubling in 64
  // bits keeps a very large amount from overflowing.
  SetText(Txt_Coin_2x, 2 * static_cast<int64_t>(coin));
  if (Diamond > 0 && DiamondManager::Instance) DiamondManager::Instance->AddDiamond(Diamond);
  SetText(Txt_Diamond, Diamond);
  SetText(Txt_Diamond_2x, 2 * static_cast<int64_t>(Diamond));
  Show(RewardBtn, true);

  if (AudioManager::Inst && !AudioManager::Inst->Compliment_Clip.empty()) {
    const auto& clips = AudioManager::Inst->Compliment_Clip;
    const int32_t b = Device::Current().RandomRange(0, static_cast<int32_t>(clips.size()));
    // The index is held inside the list whatever the random call returns. The test for an empty
    // list above is needed here, as the upper limit would otherwise be -1.
    const AudioClipPtr& clip =
        clips[static_cast<size_t>(std::clamp<int32_t>(b, 0, int32_t(clips.size()) - 1))];
    if (Compliment_text && clip) Compliment_text->text = clip->name;
    AudioManager::Inst->CompliSound(clip);
  } else {
    Log::Write("SubmitLook: no compliment clips");
  }
}

// Besides a count of zero or less, a panel that is not active in the hierarchy starts no fill.
void SubmitLook::FillStar(int32_t count) {
  if (count <= 0) return;
  if (!GetGameObject()->IsActiveInHierarchy()) return;
  StartCoroutine(FillStars(count));
}

Routine SubmitLook::FillStars(int32_t count) {
  // Only the stars that exist are shown, however large the count.
  const int32_t shown = std::min<int32_t>(count, static_cast<int32_t>(Star.size()));
  // The wait comes before each star, so three stars appear after 0.8, 1.6 and 2.4 seconds. A count
  // above the number of stars only adds silent waits.
  for (int32_t i = 0; i < count; ++i) {
    co_await Wait(0.8);
    if (i < shown) {
      Show(Star[static_cast<size_t>(i)], true);
      if (AudioManager::Inst) AudioManager::Inst->S_Play("star");
    }
  }
}

void SubmitLook::DoubleRewar() {
  // Diamonds go before coins in this call, and both are plain integers, so swapping them would
  // still compile.
  if (AdManager::inst) AdManager::inst->OnShowRewardAds("2x", Diamond, coin);
}

void SubmitLook::Restart() {
  const int32_t n = PlayerData::CurrentCatIndex, m = PlayerData::CurentPairIndex;
  Keys::LevelJudged(n, m).Set("false");
  Keys::LevelPercentage(n, m).Set(0);
  // Only a completion that this result counted is taken back: a restart after a lower score keeps the
  // levels done before.
  if (resultRaisedCount) {
    const int32_t c = Keys::TotalPairCount().Get();
    if (c > 0) Keys::TotalPairCount().Set(c - 1);
    // Cleared so that a second restart cannot lower the count again.
    resultRaisedCount = false;
  }
  if (AdManager::inst) AdManager::inst->OnShowInterstitial();
}

void SubmitLook::StartPlay() {
  const int32_t c = Keys::TotalPairCount().Get();
  // A count of 23 plays level 3; a count of 20 has just filled a category, so category 2 is
  // unlocked and the level map opens. The c <= 9 test lets a count of 0 start level 0 instead of
  // being taken for a filled category. At 80 the map opens with nothing more to unlock, and counts
  // outside 0 to 80 change no panel.
  if (c >= 0 && c <= 80) {
    const int32_t k = c / 10;
    if (c <= 9 || (c % 10 != 0 && c < 80)) {
      if (Keys::CategoryUnlocked(PlayerData::CurrentCatIndex).IsTrue()) {
        Show(Play_Panel, true);
        Show(Submit_Panel, false);
        Show(Ready_Panel, false);
        if (PlayPanel::inst) PlayPanel::inst->Play();
      }
      PlayerData::CurentPairIndex = c - 10 * k;
    } else {
      if (c < 80) Keys::CategoryUnlocked(k).Set("true");
      Show(Play_Panel, false);
      Show(Submit_Panel, false);
      Show(Ready_Panel, false);
      Show(Level_Panel, true);
      Show(Level_pnl, true);
    }
  }
  // Brings the music back to full volume after CopmpairPair lowered it to 0.3.
  if (AudioManager::Inst) AudioManager::Inst->M_Play("background", 1);
}

void SubmitLook::ResetDoll() {
  if (!Doll_anim) return;
  Doll_anim->Play("Idle_Pose");
  PlaceDoll(Doll_anim->GetTransform(), kResultDollPosition, kResultDollAngles);
}

REGISTER_TYPE(SubmitLook) {
  type.Instance("inst", &SubmitLook::inst);
  type.Field("Doll_anim", &SubmitLook::Doll_anim);
  type.Field("Star", &SubmitLook::Star);
  type.Field("tempStar", &SubmitLook::tempStar);
  type.Field("Txt_Diamond", &SubmitLook::Txt_Diamond);
  type.Field("Txt_Coin", &SubmitLook::Txt_Coin);
  type.Field("Txt_Diamond_2x", &SubmitLook::Txt_Diamond_2x);
  type.Field("Txt_Coin_2x", &SubmitLook::Txt_Coin_2x);
  type.Field("RewardBtn", &SubmitLook::RewardBtn);
  type.Field("Compliment_text", &SubmitLook::Compliment_text);
  type.Field("Level_Panel", &SubmitLook::Level_Panel);
  type.Field("Level_pnl", &SubmitLook::Level_pnl);
  type.Field("Play_Panel", &SubmitLook::Play_Panel);
  type.Field("Submit_Panel", &SubmitLook::Submit_Panel);
  type.Field("Ready_Panel", &SubmitLook::Ready_Panel);
  type.Field("Diamond", &SubmitLook::Diamond);
  type.Field("coin", &SubmitLook::coin);
  type.Field("resultRaisedCount", &SubmitLook::resultRaisedCount);
  type.Op("FillStar", &SubmitLook::FillStar);
  type.Op("DoubleRewar", &SubmitLook::DoubleRewar);
  type.Op("Restart", &SubmitLook::Restart);
  type.Op("StartPlay", &SubmitLook::StartPlay);
  type.Op("ResetDoll", &SubmitLook::ResetDoll);
}
