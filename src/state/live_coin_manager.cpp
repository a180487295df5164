/*
 * Polls both wallets each frame and copies their balances into the screens' labels. Because it
 * reads the balance instead of listening to the wallets' events, a balance replaced silently
 * through SetCoins or SetDiamond also shows at the next update.
 */
#include "state/live_coin_manager.h"

#include <string>

#include "platform/engine/registry.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"

namespace {
// A label whose Ref yields null is skipped, so a screen may lack one.
void Show(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}
}  // namespace

void LiveCoinManager::Update() {
  // The text is built once and shared by five labels; each wallet is checked separately, so one
  // missing does not hold up the other.
  if (CoinManager* coins = CoinManager::Instance.get()) {
    const std::string text = std::to_string(coins->Coins());
    for (auto* label : {&Home_Coin, &Level_Coin, &Play_Coin, &Ready_Coin, &Submit_coin}) Show(*label, text);
  }
  if (DiamondManager* diamonds = DiamondManager::Instance.get()) {
    const std::string text = std::to_string(diamonds->Diamond());
    for (auto* label : {&Home_Diamond, &Level_Diamond, &Play_Diamond, &Ready_Diamond, &Submit_Diamond})
      Show(*label, text);
  }
}

REGISTER_TYPE(LiveCoinManager) {
  type.Field("Home_Coin", &LiveCoinManager::Home_Coin);
  type.Field("Home_Diamond", &LiveCoinManager::Home_Diamond);
  type.Field("Level_Coin", &LiveCoinManager::Level_Coin);
  type.Field("Level_Diamond", &LiveCoinManager::Level_Diamond);
  type.Field("Play_Coin", &LiveCoinManager::Play_Coin);
  type.Field("Play_Diamond", &LiveCoinManager::Play_Diamond);
  type.Field("Ready_Coin", &LiveCoinManager::Ready_Coin);
  type.Field("Ready_Diamond", &LiveCoinManager::Ready_Diamond);
  type.Field("Submit_coin", &LiveCoinManager::Submit_coin);
  type.Field("Submit_Diamond", &LiveCoinManager::Submit_Diamond);
}
