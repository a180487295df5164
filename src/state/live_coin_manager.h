// The balance counters of the game's screens: every frame, the coin and diamond balances go into the five
// coin and the five diamond labels as plain decimal integers.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class LiveCoinManager : public Component {
 public:
  Ref<Text> Home_Coin, Home_Diamond;
  Ref<Text> Level_Coin, Level_Diamond;
  Ref<Text> Play_Coin, Play_Diamond;
  Ref<Text> Ready_Coin, Ready_Diamond;
  Ref<Text> Submit_coin, Submit_Diamond;

  // Writes both balances into the labels (a wallet that does not exist yet leaves its labels as they are).
  void Update() override;
};
