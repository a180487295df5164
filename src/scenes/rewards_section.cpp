/*
 * Builds two separate pieces of interface, the daily-bonus popup and the pair of free-video
 * buttons, each under a root object that must already be in the shared parts. A missing root costs
 * only its own piece and leaves a log line. Each builder adds a component, creates the widgets,
 * stores them in the component's fields and binds the buttons to its operations by name, so
 * renaming an operation there means changing the string here.
 */
#include "scenes/rewards_section.h"

#include <memory>
#include <string>

#include "art/currency_icons.h"
#include "frontend/audio/audio_manager.h"
#include "frontend/startup/menu_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/daily_bonus_managment.h"
#include "rewards/free_video_rewards.h"

namespace {

// Returns the button it was given, so a builder can end with it. The audio manager is looked up at
// each tap rather than now, so a scene without one just stays silent.
Button* WithClick(Button* button) {
  button->AddListener(
      [] {
        if (AudioManager::Inst) AudioManager::Inst->S_Play("click");
      },
      "AudioManager.S_Play");
  return button;
}

// A coin or a gem, painted as on the counters.
void Currency(GameObject* parent, glm::vec2 at, float size, bool diamonds) {
  // Both pictures are painted once, on the first call, and shared by every later icon.
  static const SpritePtr coin =
      MakeSprite("Coin", 96, 96, std::make_shared<const Picture>(PaintCoinIcon(96)));
  static const SpritePtr gem =
      MakeSprite("Diamond", 96, 96, std::make_shared<const Picture>(PaintGemIcon(96)));
  Image* icon = MakeBox(diamonds ? "DiamondIcon" : "CoinIcon", parent, at, {size, size}, Color::White(), 0);
  icon->sprite = diamonds ? gem : coin;
  // The icon can lie on top of a button, so it must not take the tap meant for the control
  // beneath.
  icon->raycastTarget = false;
}

// One reward line of the popup: the currency picture and its amount.
Text* AmountRow(const std::string& name, GameObject* parent, glm::vec2 at, bool diamonds, int fontSize,
                Color color) {
  // Offsets count from the row's centre: the icon ends at -40 and the label's box starts at -10.
  // Left alignment keeps that gap the same however many digits the amount has.
  GameObject* row = MakeNode(name, parent, at, {300, 110});
  Currency(row, {-80, 0}, 80, diamonds);
  Text* label = MakeLabel("Amount", row, "0", {80, 0}, {180, 100}, fontSize, color, true);
  label->alignment = Text::Align::Left;
  return label;
}

// Shrinks the card to a twentieth of its size in 0.2 seconds. The clip has only scale keys, so
// hiding the popup afterwards is not its work.
std::shared_ptr<const AnimationClip> CloseClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "DailyPopupClose";
  clip->loop = false;
  clip->length = 0.2f;
  clip->scale = {{0.0f, glm::vec3(1)}, {0.2f, glm::vec3(0.05f)}};
  return clip;
}

void BuildDailyBonus(GameObject* daily) {
  auto* bonus = daily->AddComponent<DailyBonusManagment>();
  GameObject* popup = MakeScreen("DailyPopup", daily, MenuColors::Shade());
  GameObject* card = MakeBox("Card", popup, {0, 60}, {880, 1060}, MenuColors::Cream(), 60)->GetGameObject();
  auto* animator = card->AddComponent<Animator>();
  animator->states["DailyPopupClose"] = CloseClip();
  MakeLabel("Title", card, "Daily bonus", {0, 430}, {800, 110}, 76, MenuColors::Plum(), true);
  MakeLabel("Subtitle", card, "Today's gift is waiting for you!", {0, 335}, {800, 70}, 42,
            MenuColors::Plum());

  // Created before the amount rows so that it is drawn behind them; all are siblings on the card.
  MakeBox("GiftPanel", card, {0, 160}, {760, 240}, MenuColors::Petal(), 40);
  bonus->Coin = AmountRow("Coins", card, {-170, 160}, false, 64, MenuColors::Plum());
  bonus->Diamond = AmountRow("Diamonds", card, {190, 160}, true, 64, MenuColors::Plum());

  Button* collect = MakeButton("CollectButton", card, "Collect", {0, -60}, {600, 150}, MenuColors::Rose());
  collect->BindOperation(bonus, "CollectReward");
  WithClick(collect);

  // The button's own caption is empty because its face is made of children: the caption line above
  // and the two doubled amounts below.
  Button* twice = MakeButton("DoubleButton", card, "", {0, -320}, {700, 270}, MenuColors::Lilac());
  twice->BindOperation(bonus, "Collect2xReward");
  WithClick(twice);
  MakeLabel("Caption", twice->GetGameObject(), "Watch a video for 2x", {0, 75}, {660, 80}, 46, Color::White(),
            true);
  bonus->Coinx2 = AmountRow("Coinsx2", twice->GetGameObject(), {-150, -40}, false, 56, Color::White());
  bonus->Diamondx2 = AmountRow("Diamondsx2", twice->GetGameObject(), {190, -40}, true, 56, Color::White());

  // The component sits on the parent object, so hiding the popup does not disable it.
  popup->SetActive(false);
  bonus->DailyPopup = popup;
  bonus->popup = animator;
}

// Hands back the button as the result and its amount label through the last parameter, which must
// not be null.
Button* FreeButton(const std::string& name, GameObject* parent, glm::vec2 at, bool diamonds, Text** amount) {
  Button* button =
      MakeButton(name, parent, "", at, {420, 140}, diamonds ? MenuColors::Lilac() : MenuColors::Rose());
  GameObject* obj = button->GetGameObject();
  // The icon ends at -112, the amount's box runs from -110 to 126 and the arrow's starts at 135,
  // so a wider amount box would overlap its neighbours.
  Currency(obj, {-150, 0}, 76, diamonds);
  // Room for a remote amount of six characters ("+10000") on one line between the icon and the arrow.
  *amount = MakeLabel("Amount", obj, "", {8, 0}, {236, 110}, 50, Color::White(), true);
  MakeLabel("Play", obj, "\xE2\x96\xB6", {165, 0}, {60, 100}, 44, Color::White(), true);
  return WithClick(button);
}

void BuildFreeVideos(GameObject* home) {
  GameObject* row = MakeNode("FreeRewards", home, {0, -400}, {900, 150});
  auto* free = row->AddComponent<FreeVideoRewards>();
  Text* coins = nullptr;
  Text* diamonds = nullptr;
  // Two buttons 420 wide at -225 and 225 leave 30 units between them and fit the 900-unit row.
  Button* coin = FreeButton("FreeCoinButton", row, {-225, 0}, false, &coins);
  Button* diamond = FreeButton("FreeDiamondButton", row, {225, 0}, true, &diamonds);
  coin->BindOperation(free, "FreeCoin");
  diamond->BindOperation(free, "FreeDiamond");
  free->FreeCoinButton = coin->GetGameObject();
  free->FreeDiamondButton = diamond->GetGameObject();
  free->FreeCoinText = coins;
  free->FreeDiamondText = diamonds;
}

}  // namespace

void BuildRewardsSection(DressUpParts& parts) {
  GameObject* daily = parts.frontEnd.dailyReward;
  GameObject* home = parts.frontEnd.home;
  if (daily)
    BuildDailyBonus(daily);
  else
    Log::Write("Dress-up scene: no DailyReward object; the daily bonus is left out");
  if (home)
    BuildFreeVideos(home);
  else
    Log::Write("Dress-up scene: no home screen; the free-video buttons are left out");
}
