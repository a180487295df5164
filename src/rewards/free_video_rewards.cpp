/*
 * Shows what each free-currency video pays and passes the player's taps on as video requests.
 * Nothing is granted here: VideoRewardStep::Reward pays when the video is earned, reading the
 * amount again through the same FreeVideoAmount.
 */
#include "rewards/free_video_rewards.h"

#include "ads/ad_manager.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "rewards/video_reward_step.h"
#include "state/stored_keys.h"

namespace {

void ShowAmount(const TextKey& key, const Ref<GameObject>& button, const Ref<Text>& label) {
  const std::optional<int32_t> amount = FreeVideoAmount(key);
  // An unreadable amount hides the button and leaves the label's old text; 1000 shows as "+1000".
  if (button) button->SetActive(amount.has_value());
  if (label && amount) label->text = "+" + std::to_string(*amount);
}

// The key must match the one VideoRewardStep::Reward compares with, letter for letter, or the
// earned video grants nothing.
void AskForVideo(const char* key) {
  if (AdManager::inst)
    AdManager::inst->OnShowRewardAds(key, 0, 0);
  else
    Log::Write(std::string("Free video: no ad facade for ") + key);
}

}  // namespace

void FreeVideoRewards::OnEnable() {
  ShowAmount(Keys::VideoAdsCoin(), FreeCoinButton, FreeCoinText);
  ShowAmount(Keys::VideoAdsDiamond(), FreeDiamondButton, FreeDiamondText);
}

void FreeVideoRewards::FreeCoin() {
  AskForVideo("FreeCoin");
}

void FreeVideoRewards::FreeDiamond() {
  AskForVideo("FreeDiamond");
}

REGISTER_TYPE(FreeVideoRewards) {
  type.Field("FreeCoinButton", &FreeVideoRewards::FreeCoinButton);
  type.Field("FreeDiamondButton", &FreeVideoRewards::FreeDiamondButton);
  type.Field("FreeCoinText", &FreeVideoRewards::FreeCoinText);
  type.Field("FreeDiamondText", &FreeVideoRewards::FreeDiamondText);
  type.Op("FreeCoin", &FreeVideoRewards::FreeCoin);
  type.Op("FreeDiamond", &FreeVideoRewards::FreeDiamond);
}
