#include "state/coin_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "state/saturating.h"

void CoinManager::Awake() {
  if (Instance && Instance.get() != this) {
    Engine::Get().DestroyImmediate(GetGameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(GetGameObject());
}

void CoinManager::Reset() {
  _coins = Keys::Coins(initialCoins).Get();
}

void CoinManager::AddCoins(int32_t amount) {
  _coins = SaturatingAdd(_coins, amount);
  Store();
}

void CoinManager::RemoveCoins(int32_t amount) {
  _coins = SaturatingSub(_coins, amount);
  Store();
}

void CoinManager::Store() {
  Keys::Coins(initialCoins).Set(_coins);
  CoinsUpdated.Raise(_coins);
}

void CoinManager::ResetToLaunchValues() {
  Instance = nullptr;
  CoinsUpdated.Clear();
}

REGISTER_TYPE(CoinManager) {
  type.Instance("Instance", &CoinManager::Instance);
  type.Field("initialCoins", &CoinManager::initialCoins);
  type.Field("_coins", &CoinManager::_coins);
  type.Property("Coins", &CoinManager::Coins);
  type.Op("AddCoins", &CoinManager::AddCoins);
  type.Op("RemoveCoins", &CoinManager::RemoveCoins);
  type.Op("Reset", &CoinManager::Reset);
}
