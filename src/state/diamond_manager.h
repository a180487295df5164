// The diamond wallet: one live instance for the whole run, reached through Instance. Loads its balance from
// the store when it first runs; every change is stored at once and announced through DiamondUpdated.
// Balances stop at the 32-bit bounds instead of wrapping round (the shared part is Wallet).
#pragma once

#include <cstdint>

#include "platform/engine/object.h"
#include "state/balance_event.h"
#include "state/stored_keys.h"
#include "state/wallet.h"

class DiamondManager : public Wallet<DiamondManager> {
 public:
  static inline Ref<DiamondManager> Instance;
  // Raised with the new balance after every change.
  static inline BalanceEvent DiamondUpdated;
  // The store key of the balance.
  static constexpr const char* PPK_DIAMOND = Keys::kDiamonds;

  // Balance used while the store holds none (first run); a scene value.
  int32_t initialDiamond = 0;
  int32_t _diamond = 0;

  // The current balance.
  int32_t Diamond() const { return _diamond; }
  // Replaces the in-memory balance only: nothing is stored or raised.
  void SetDiamond(int32_t value) { _diamond = value; }
  // Adds `amount` (held at the 32-bit bounds), stores the balance and raises DiamondUpdated.
  void AddDiamond(int32_t amount) { Add(amount); }
  // Subtracts `amount` (held at the 32-bit bounds), stores the balance and raises DiamondUpdated.
  void RemoveDiamond(int32_t amount) { Subtract(amount); }
  // Reset() reloads the balance from the store (initialDiamond when absent) and writes nothing;
  // ResetToLaunchValues() is a fresh launch (Wallet).

  // The wallet's parts (Wallet).
  static BalanceEvent& Updated() { return DiamondUpdated; }
  WalletParts Parts() { return {_diamond, initialDiamond, &Keys::Diamonds}; }
};
