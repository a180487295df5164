/*
 * Registers the coin wallet under its text names and hooks in its launch reset; loading, storing
 * and announcing the balance come from the Wallet template.
 */
#include "state/coin_manager.h"

#include "platform/engine/registry.h"

REGISTER_TYPE(CoinManager) {
  type.Reset(&CoinManager::ResetToLaunchValues);
  type.Instance("Instance", &CoinManager::Instance);
  type.Field("initialCoins", &CoinManager::initialCoins);
  type.Field("_coins", &CoinManager::_coins);
  type.Property("Coins", &CoinManager::Coins);
  type.Op("AddCoins", &CoinManager::AddCoins);
  type.Op("RemoveCoins", &CoinManager::RemoveCoins);
  type.Op("Reset", &CoinManager::Reset);
}
