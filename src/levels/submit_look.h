// The result panel: the star count that fills in one star every 0.8 seconds, the coins (weighted by the
// score) and diamonds (from 75 percent) granted at once with the doubled sums a video would bring, a spoken
// compliment, and the ways on: the next level (or the level map when a new level category opens), a
// restart of the level, the double-reward video.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

class SubmitLook : public Component {
 public:
  static inline Ref<SubmitLook> inst;

  Ref<Animator> Doll_anim;
  std::vector<Ref<GameObject>> Star;
  int32_t tempStar = 0;
  Ref<Text> Txt_Diamond, Txt_Coin, Txt_Diamond_2x, Txt_Coin_2x;
  Ref<GameObject> RewardBtn;
  Ref<Text> Compliment_text;
  Ref<GameObject> Level_Panel, Level_pnl;
  Ref<GameObject> Play_Panel, Submit_Panel, Ready_Panel;
  int32_t Diamond = 0;
  int32_t coin = 0;
  // Whether this result raised the level count (a 100-percent judgement): only then does a restart lower it.
  bool resultRaisedCount = false;

  void Awake() override { inst = this; }
  // The result opening: stars, rewards, the double-reward control, the compliment.
  void OnEnable() override;
  // Shows Star[0 .. count - 1], one every 0.8 seconds (only the stars that exist).
  void FillStar(int32_t count);
  // Asks for the video that doubles this result's coins and diamonds.
  void DoubleRewar();
  // Resets the level's result (and takes back the completion this result counted); asks for an interstitial.
  void Restart();
  // Goes on: the next level of the category, or the level map.
  void StartPlay();
  // The doll in her idle pose at the result placement.
  void ResetDoll();

 private:
  Routine FillStars(int32_t count);
};
