/*
 * Pays out earned rewarded videos by sending each request to the shop, the currency managers or
 * the daily bonus, according to its key. One shared step is installed during static initialisation
 * and again through the registry's reset, so it does not wait for a scene. A receiver that does
 * not exist is skipped, and the request is not kept for later.
 */
#include "rewards/video_reward_step.h"

#include "levels/submit_look.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "rewards/daily_bonus_managment.h"
#include "shop/item_shop.h"
#include "shop/sale_price.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"

std::optional<int32_t> FreeVideoAmount(const TextKey& key) {
  const std::string text = key.Get();
  const std::optional<int32_t> amount = ParseWholeNumber(text);
  if (!amount)
    Log::Write("Rewards: \"" + key.name + "\" holds \"" + text + "\", not a whole number; nothing granted");
  return amount;
}

void VideoRewardStep::Reward(const RewardRequest& request) {
  const std::string& key = request.Key;
  // Category words are tried first; for them Index and VideoAds go to the shop of that category.
  if (std::optional<WardrobeCategory> category = CategoryFromWord(key)) {
    if (ItemShop* shop = ItemShop::Of(*category))
      shop->ApplyVideo(request.Index, request.VideoAds);
    else
      Log::Write("Rewards: a " + key + " video, but the " + key + " shop is not there; nothing granted");
    return;
  }
  if (key == "FreeCoin") {
    if (auto amount = FreeVideoAmount(Keys::VideoAdsCoin()); amount && CoinManager::Instance)
      CoinManager::Instance->AddCoins(*amount);
    return;
  }
  if (key == "FreeDiamond") {
    if (auto amount = FreeVideoAmount(Keys::VideoAdsDiamond()); amount && DiamondManager::Instance)
      DiamondManager::Instance->AddDiamond(*amount);
    return;
  }
  if (key == "2x") {
    // For this key the request's two numbers are amounts, not an index and a video count: VideoAds
    // carries the coins and Index the diamonds.
    if (CoinManager::Instance) CoinManager::Instance->AddCoins(request.VideoAds);
    if (DiamondManager::Instance) DiamondManager::Instance->AddDiamond(request.Index);
    // The result was doubled: its double-reward button goes away.
    if (SubmitLook::inst && SubmitLook::inst->RewardBtn) SubmitLook::inst->RewardBtn->SetActive(false);
    return;
  }
  if (key == "DailyReward") {
    if (DailyBonusManagment::Inst) DailyBonusManagment::Inst->Donex2Reward();
    return;
  }
}

VideoRewardStep& VideoRewardStep::Shared() {
  // Built on first use, so it exists even when the static initialiser below asks for it before
  // main.
  static VideoRewardStep step;
  return step;
}

void VideoRewardStep::InstallAtLaunch() {
  RewardStep::Install(&Shared());
}

namespace {
// Installed when the game starts, and again by every fresh launch of the registry.
[[maybe_unused]] const bool installed = [] {
  VideoRewardStep::InstallAtLaunch();
  return true;
}();
}  // namespace

REGISTER_TYPE(VideoRewardStep) {
  type.Reset(&VideoRewardStep::InstallAtLaunch);
}
