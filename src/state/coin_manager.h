// The coin wallet: one live instance for the whole run, reached through Instance. Loads its balance from
// the store when it first runs; every change is stored at once and announced through CoinsUpdated.
// Balances stop at the 32-bit bounds instead of wrapping round (the shared part is Wallet).
#pragma once

#include <cstdint>

#include "platform/engine/object.h"
#include "state/balance_event.h"
#include "state/stored_keys.h"
#include "state/wallet.h"

class CoinManager : public Wallet<CoinManager> {
 public:
  static inline Ref<CoinManager> Instance;
  // Raised with the new balance after every change.
  static inline BalanceEvent CoinsUpdated;
  // The store key of the balance.
  static constexpr const char* PPK_COINS = Keys::kCoins;

  // Balance used while the store holds none (first run); a scene value.
  int32_t initialCoins = 0;
  int32_t _coins = 0;

  // The current balance.
  int32_t Coins() const { return _coins; }
  // Replaces the in-memory balance only: nothing is stored or raised.
  void SetCoins(int32_t value) { _coins = value; }
  // Adds `amount` (held at the 32-bit bounds), stores the balance and raises CoinsUpdated.
  void AddCoins(int32_t amount) { Add(amount); }
  // Subtracts `amount` (held at the 32-bit bounds), stores the balance and raises CoinsUpdated.
  void RemoveCoins(int32_t amount) { Subtract(amount); }
  // Reset() reloads the balance from the store (initialCoins when absent) and writes nothing;
  // ResetToLaunchValues() is a fresh launch (Wallet).

  // The wallet's parts (Wallet).
  static BalanceEvent& Updated() { return CoinsUpdated; }
  WalletParts Parts() { return {_coins, initialCoins, &Keys::Coins}; }
};
