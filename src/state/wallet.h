// What the coin and the diamond wallets share: one live instance for the whole run (a second wallet
// destroys its whole object at once), the balance loaded from the store when it first runs, every change
// held at the 32-bit bounds, stored at once and announced with the new balance.
//
// A wallet W derives from Wallet<W>, keeps its own names for its fields and operations, and tells the base
// where its parts are: `static inline Ref<W> Instance`, `static BalanceEvent& Updated()` (its event) and
// `WalletParts Parts()` (its balance field, first-run balance and store key).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "state/balance_event.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

// A wallet's own balance field, first-run balance and store key (from the key catalogue).
struct WalletParts {
  int32_t& balance;
  int32_t initial;
  IntKey (*key)(int32_t initial);
};

template <class W>
class Wallet : public Component {
 public:
  void Awake() override {
    if (W::Instance && W::Instance.get() != this) {
      Engine::Get().DestroyImmediate(GetGameObject());
      return;
    }
    W::Instance = static_cast<W*>(this);
    DontDestroyOnLoad(GetGameObject());
  }
  void Start() override { Reset(); }

  // Reloads the balance from the store (the first-run balance when absent); writes nothing.
  void Reset() {
    WalletParts p = Own();
    p.balance = p.key(p.initial).Get();
  }

  // Instance absent and the event back to its one empty handler: a fresh launch.
  static void ResetToLaunchValues() {
    W::Instance = nullptr;
    W::Updated().Clear();
  }

 protected:
  // Adds `amount` (held at the 32-bit bounds), stores the balance and raises the event.
  void Add(int32_t amount) {
    WalletParts p = Own();
    p.balance = SaturatingAdd(p.balance, amount);
    Store(p);
  }
  // Subtracts `amount` (held at the 32-bit bounds), stores the balance and raises the event.
  void Subtract(int32_t amount) {
    WalletParts p = Own();
    p.balance = SaturatingSub(p.balance, amount);
    Store(p);
  }

 private:
  WalletParts Own() { return static_cast<W&>(*this).Parts(); }
  static void Store(const WalletParts& p) {
    p.key(p.initial).Set(p.balance);
    W::Updated().Raise(p.balance);
  }
};
