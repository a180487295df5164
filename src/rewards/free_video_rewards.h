// The home screen's free-currency video buttons: each asks for a rewarded video ("FreeCoin",
// "FreeDiamond") and shows the amount it grants, read from the same remote key with the same default as
// the grant ("VideoAds_Coin" 1000, "VideoAds_Diamond" 5). A button whose amount is not a whole number
// grants nothing, so it is hidden.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class FreeVideoRewards : public Component {
 public:
  Ref<GameObject> FreeCoinButton, FreeDiamondButton;
  Ref<Text> FreeCoinText, FreeDiamondText;

  // The amounts are read again each time the home screen shows (a new configuration may have arrived).
  void OnEnable() override;
  void FreeCoin();
  void FreeDiamond();
};
