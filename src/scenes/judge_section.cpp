// The ready panel (the look's stars per category, the shortcuts to shoes, eyewear and hair, the
// submission) and the result panel (stars, rewards, compliment, the ways on, the dance floor), both over
// the doll: the ready panel's ratings down the right-hand side, the result card beside the doll at her
// result placement.
#include <string>

#include "ads/submit_look_hook.h"
#include "art/doll_clips.h"
#include "frontend/audio/audio_manager.h"
#include "levels/dance_manager.h"
#include "levels/play_panel.h"
#include "levels/ready_panel.h"
#include "levels/submit_look.h"
#include "levels/text_aminiamtion.h"
#include "levels/tool_selection.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/doll_section.h"
#include "scenes/game_loop_widgets.h"
#include "scenes/level_art.h"
#include "scenes/row_stack.h"
#include "wardrobe/female_modal_controller.h"

namespace {

// A rating row: the category's name, child 0 the pending picture, child 1 the stars label.
GameObject* BuildRating(const std::string& name, const std::string& title, GameObject* parent, float y,
                        bool tappable) {
  GameObject* icon;
  // A tappable row has to be a real button: BuildReady fetches the Button component from the
  // shoes, eyewear and hair rows without a null check.
  if (tappable) {
    icon = MakeButton(name, parent, "", {0, y}, {440, 130}, MenuColors::Cream())->GetGameObject();
  } else {
    icon = MakeBox(name, parent, {0, y}, {440, 130}, MenuColors::Cream(), 65)->GetGameObject();
  }
  MakePicture("Pending", icon, {140, 0}, {100, 100}, LevelGlyphSprite(LevelGlyph::Pending, 100));
  Text* stars = MakeLabel("Stars", icon, "0/5", {135, 0}, {150, 100}, 52, MenuColors::Rose(), true);
  // The star hangs on the stars label rather than on the row, so it moves, shows and hides
  // together with the figure it belongs to.
  MakePicture("Star", stars->GetGameObject(), {-95, 0}, {56, 56}, LevelGlyphSprite(LevelGlyph::Star, 56));
  // Left-aligned, so a long name ends before the star.
  MakeLabel("Name", icon, title, {-85, 0}, {240, 100}, 44, MenuColors::Plum(), true)->alignment =
      Text::Align::Left;
  return icon;
}

// Fills the ReadyPanel component from what earlier builders left in `loop`, so the play controls
// must already be built. Submit_Panel stays null until BuildResult has made that panel.
void BuildReady(DressUpParts& parts, GameLoopParts& loop, FemaleModalController* controller) {
  // The clear background leaves the doll in view behind the ratings.
  GameObject* panel = MakeScreen("ReadyPanel", parts.screens, Color::Clear(), true);
  loop.readyPanel = panel;
  // The counters were built under the screens root; moving them under the panel makes them show
  // and hide with it. Without them the panel is still built.
  if (GameObject* counters = parts.screens->FindChild("ReadyCounters")) {
    counters->SetParent(panel);
    counters->SetActive(true);
  }
  GameObject* column =
      MakeBox("Ratings", panel, {290, 80}, {480, 1160}, Color{1, 0.98f, 0.96f, 0.82f}, 50)->GetGameObject();
  MakeLabel("Title", column, "Your look", {0, 520}, {440, 90}, 60, MenuColors::Plum(), true);
  auto* ready = panel->AddComponent<ReadyPanel>();
  loop.ready = ready;
  // One rating row: what to build, and through `field` which ReadyPanel member receives it, so a
  // single loop can fill nine different members.
  struct Row {
    const char* name;
    const char* title;
    bool tappable;
    bool shown;
    Ref<GameObject> ReadyPanel::*field;
  };
  // Shoes, eyewear and hair must keep `tappable` true, because operations are bound to their
  // buttons right after the loop. The order here is also the order in the stack.
  const Row rows[] = {
      {"Icon_Dress", "Dress", false, true, &ReadyPanel::Icon_Dress},
      {"Icon_Top", "Top", false, true, &ReadyPanel::Icon_Top},
      {"Icon_Bottom", "Bottom", false, true, &ReadyPanel::Icon_Bottom},
      {"Icon_Shoes", "Shoes", true, true, &ReadyPanel::Icon_Shoes},
      {"Icon_Eye", "Glasses", true, true, &ReadyPanel::Icon_Eye},
      {"Icon_Hair", "Hair", true, true, &ReadyPanel::Icon_Hair},
      // Bags, earrings and necklaces are not judged: their rows stay hidden.
      {"Icon_Bag", "Bag", false, false, &ReadyPanel::Icon_Bag},
      {"Icon_Earring", "Earrings", false, false, &ReadyPanel::Icon_Earring},
      {"Icon_Neckless", "Necklace", false, false, &ReadyPanel::Icon_Neckless},
  };
  // The shown rows stack from the top: a dress look has one row where a top and a bottom have two.
  auto* stack = column->AddComponent<RowStack>();
  // With a pitch of 150 from 390, a top-and-bottom look's five rows sit at 390, 240, 90, -60 and
  // -210, which leaves the space from -390 down to the two buttons.
  stack->top = 390;
  stack->pitch = 150;
  for (const Row& r : rows) {
    // The y of 0 is only a placeholder; the stack places the rows once they are all in.
    GameObject* icon = BuildRating(r.name, r.title, column, 0, r.tappable);
    // Visibility is set before Stack runs, since the hidden rows must not take up a place.
    icon->SetActive(r.shown);
    ready->*r.field = icon;
    stack->rows.emplace_back(icon);
  }
  stack->Stack();
  // Operations are bound by name, so the compiler does not notice when a string and the ReadyPanel
  // operation it names drift apart.
  ready->Icon_Shoes->GetComponent<Button>()->BindOperation(ready, "OpenShoes");
  ready->Icon_Eye->GetComponent<Button>()->BindOperation(ready, "OpenEye");
  ready->Icon_Hair->GetComponent<Button>()->BindOperation(ready, "OpenHair");
  ready->Pending = LevelGlyphSprite(LevelGlyph::Pending, 100);
  ready->NoImg = RoundedSprite("NoImg", 100, 100, 50);

  ready->Submit_Panel = nullptr;  // set with the result panel
  ready->ReadyPanels = panel;
  ready->PlayPanels = loop.playPanel;
  ToolSelection* bar = loop.tools;
  // The tool bar exists only when the play panel was found. Without it these members keep their
  // defaults and the rest of the panel is still built.
  if (bar) {
    ready->DressUpBottom = bar->DressupPanel;
    ready->MakeUpBottom = bar->MakeupPanel;
    ready->DressupTool = bar->DressupToolPanel;
    ready->MakeupTool = bar->MakeupToolPanel;
    ready->AllBottomTool = bar->ToolPanel;
    // Looks up a tool panel by position and gives an empty reference past the end: with seven
    // panels, index 6 still resolves and index 7 comes back empty.
    auto panelAt = [&](size_t i) {
      return i < bar->ToolPanel.size() ? bar->ToolPanel[i] : Ref<GameObject>();
    };
    // These positions follow the order in which the tool bar filled ToolPanel; reordering its
    // categories means changing 4, 7 and 6 here too.
    ready->Bottom_Shoes = panelAt(4);
    ready->Bottom_Eye = panelAt(7);
    ready->Bottom_Hair = panelAt(6);
    ready->ToolIcon = bar->Tool;
    ready->SelectIcon = bar->SelectImg;
    ready->DeSelecIcon = bar->DeSelectImg;
    ready->Dress = bar->Dress;
    ready->Top = bar->Top;
    ready->Bottom = bar->Bottom;
    ready->Hair = bar->Hair;
    ready->Shoes = bar->Shoes;
    ready->Goggles = bar->Goggles;
    ready->DressClothType = bar->DressClothType;
    ready->TopClothType = bar->TopClothType;
    ready->BottomClothType = bar->BottomClothType;
    ready->HairClothType = bar->HairClothType;
    ready->ShoesClothType = bar->ShoesClothType;
    ready->GogglesClothType = bar->GogglesClothType;
  }
  (void)controller;
  // An effect the world lacks adds no entry, so the later ones move up: without Sparkles, Hearts
  // is at index 1 instead of 2.
  for (const char* effect : {"Confetti", "Sparkles", "Hearts"})
    if (GameObject* obj = parts.world ? parts.world->FindChild(effect) : nullptr)
      ready->Psystm.emplace_back(obj->GetComponent<ParticleSystem>());

  Button* back = MakeButton("BackButton", column, "Keep styling", {0, -390}, {400, 110}, MenuColors::Lilac(),
                            Color::White(), 44);
  OnTap(back, ShowLater(panel, false), "ReadyPanel.Hide");
  OnTap(back, ShowLater(loop.playPanel, true), "PlayPanel.Show");
  // Despite its name, this SubmitLook operation belongs to going back to styling; the submission
  // itself is CopmpairPair on the button below.
  back->BindOperation(ready, "SubmitLook");
  MakeButton("SubmitButton", column, "Submit look", {0, -510}, {400, 120}, MenuColors::Rose(), Color::White(),
             50)
      ->BindOperation(ready, "CopmpairPair");

  // The play panel's "Done!" leads here, after refreshing the live score the celebration reads.
  if (GameObject* done = loop.playPanel ? loop.playPanel->FindChild("ReadyButton") : nullptr) {
    // These calls join whatever the button already carries instead of replacing it, and OnTap
    // ignores a null button, so a "ReadyButton" without a Button component is simply left alone.
    OnTap(done->GetComponent<Button>(), ShowLater(loop.playPanel, false), "PlayPanel.Hide");
    OnTap(done->GetComponent<Button>(), ShowLater(panel, true), "ReadyPanel.Show");
  }
  // Walks the tree as it stands now, so it has to come after the last button is made. It starts at
  // the column, which leaves the counters, hung directly on the panel, out of it.
  AddLoopClickSounds(column);
  panel->SetActive(false);
}

// Builds the result card, then ties it to the other screens. It must run after BuildReady, because
// it hides that panel on restart, gives it its Submit_Panel and adds a call to its submit button.
void BuildResult(DressUpParts& parts, GameLoopParts& loop) {
  GameObject* panel = MakeScreen("SubmitPanel", parts.screens, Color{0.99f, 0.89f, 0.93f, 0.35f}, true);
  loop.submitPanel = panel;
  if (GameObject* counters = parts.screens->FindChild("SubmitCounters")) {
    counters->SetParent(panel);
    counters->SetActive(true);
  }
  auto* result = panel->AddComponent<SubmitLook>();
  loop.result = result;
  GameObject* card = MakeBox("Card", panel, {250, 60}, {540, 1300}, MenuColors::Cream(), 56)->GetGameObject();
  MakeLabel("Title", card, "Result", {0, 570}, {500, 90}, 64, MenuColors::Plum(), true);
  GameObject* stars = MakeNode("Stars", card, {0, 440}, {480, 140});
  for (int i = 0; i < 3; ++i) {
    // The slots are centred on the middle one: i = 0, 1, 2 gives x = -150, 0, 150, which leaves 20
    // between pictures 130 wide.
    GameObject* slot = MakePicture("Slot" + std::to_string(i), stars, {(i - 1) * 150.0f, 0}, {130, 130},
                                   LevelGlyphSprite(LevelGlyph::StarEmpty, 130))
                           ->GetGameObject();
    GameObject* star = MakePicture("Star", slot, {0, 0}, {130, 130}, LevelGlyphSprite(LevelGlyph::Star, 130))
                           ->GetGameObject();
    // Each full star lies exactly over its empty slot and starts hidden, so the empty one shows
    // until the star is switched on. Star holds them from left to right.
    star->SetActive(false);
    result->Star.emplace_back(star);
  }
  result->Compliment_text =
      MakeLabel("Compliment", card, "", {0, 315}, {520, 80}, 48, MenuColors::Rose(), true);
  Text* typed = MakeLabel("Typewriter", card, "", {0, 240}, {520, 60}, 34, MenuColors::Plum());
  auto* typewriter = typed->GetGameObject()->AddComponent<TextAminiamtion>();
  typewriter->textEntered = "Your look is on the runway!";
  typewriter->Speed = 0.04f;

  GameObject* rewards =
      MakeBox("Rewards", card, {0, 80}, {480, 170}, MenuColors::Blush(), 40)->GetGameObject();
  MakeBox("CoinIcon", rewards, {-190, 35}, {56, 56}, Color::FromBytes(255, 196, 60), 28);
  result->Txt_Coin = MakeLabel("Txt_Coin", rewards, "0", {-60, 35}, {200, 70}, 52, MenuColors::Plum(), true);
  MakeBox("DiamondIcon", rewards, {-190, -40}, {52, 52}, Color::FromBytes(120, 200, 255), 12);
  result->Txt_Diamond =
      MakeLabel("Txt_Diamond", rewards, "0", {-60, -40}, {200, 70}, 52, MenuColors::Plum(), true);

  // Behind the double-reward button: what the player sees once the video has doubled the reward (the
  // button goes away then).
  GameObject* doubled =
      MakeBox("Doubled", card, {0, -140}, {420, 160}, MenuColors::Blush(), 40)->GetGameObject();
  MakePicture("Star", doubled, {-150, 0}, {80, 80}, LevelGlyphSprite(LevelGlyph::Star, 80));
  MakeLabel("Label", doubled, "Reward doubled!", {40, 0}, {320, 90}, 42, MenuColors::Plum(), true);
  // Made after the "Doubled" box at the same position and larger than it (480x200 over 420x160),
  // so it covers the box completely for as long as it is shown.
  Button* doubleIt = MakeButton("DoubleRewardButton", card, "", {0, -140}, {480, 200}, MenuColors::Rose());
  GameObject* reward = doubleIt->GetGameObject();
  MakeLabel("Watch", reward, "Watch a video: 2x", {0, 60}, {460, 60}, 38, Color::White(), true);
  result->Txt_Coin_2x =
      MakeLabel("Txt_Coin_2x", reward, "0", {-110, -25}, {200, 70}, 48, Color::White(), true);
  MakeLabel("CoinWord", reward, "coins", {-110, -72}, {200, 40}, 28, Color::White());
  result->Txt_Diamond_2x =
      MakeLabel("Txt_Diamond_2x", reward, "0", {110, -25}, {200, 70}, 48, Color::White(), true);
  MakeLabel("DiamondWord", reward, "diamonds", {110, -72}, {200, 40}, 28, Color::White());
  doubleIt->BindOperation(result, "DoubleRewar");
  result->RewardBtn = reward;
  loop.doubleRewardButton = reward;

  Button* next = MakeButton("NextButton", card, "Next", {0, -330}, {440, 120}, MenuColors::Rose());
  next->BindOperation(result, "StartPlay");
  Button* restart = MakeButton("RestartButton", card, "Restart", {-115, -470}, {210, 110},
                               MenuColors::Lilac(), Color::White(), 44);
  // Restart is bound first so that it comes ahead of the panel switches and the Play call added to
  // the same button below.
  restart->BindOperation(result, "Restart");
  // After a restart the same level is dressed again from the reset.
  OnTap(restart, ShowLater(panel, false), "SubmitPanel.Hide");
  OnTap(restart, ShowLater(loop.readyPanel, false), "ReadyPanel.Hide");
  OnTap(restart, ShowLater(loop.playPanel, true), "PlayPanel.Show");
  // Added last, once the play panel has been shown again. The instance is looked up at the tap,
  // not while building, so a missing play panel makes this do nothing.
  OnTap(
      restart,
      [] {
        if (PlayPanel::inst) PlayPanel::inst->Play();
      },
      "PlayPanel.Play");
  Button* dance = MakeButton("DanceButton", card, "Dance", {115, -470}, {210, 110}, MenuColors::Lilac(),
                             Color::White(), 44);
  auto* floor = card->AddComponent<DanceManager>();
  floor->Doll = parts.doll;
  floor->animatorController = parts.doll ? parts.doll->GetComponent<Animator>() : nullptr;
  // Only dances the animator really has are offered. Name and state are pushed together, so the
  // two lists stay in step: if the second of three names is missing, the third sits at index 1 in
  // both. Without a doll or animator both stay empty.
  if (Animator* animator = floor->animatorController.get())
    for (const std::string& name : DollDanceNames()) {
      auto it = animator->states.find(name);
      if (it == animator->states.end()) continue;
      floor->animationClip.push_back(name);
      floor->Clip.push_back(it->second);
    }
  dance->BindOperation(floor, "ChangeDance");

  // The ad adapters start the star fill through this hook when their interstitial closes.
  Ref<SubmitLook> resultRef = result;
  // The hook can outlive the result panel, so it holds a Ref and checks it; a call that comes
  // after the component is gone does nothing.
  SubmitLookHook::Install({panel, [resultRef](int32_t stars) {
                             if (resultRef) resultRef->FillStar(stars);
                           }});
  result->Doll_anim = parts.doll ? parts.doll->GetComponent<Animator>() : nullptr;
  // The level map, play and ready panels come from builders that ran earlier; a panel that was not
  // built is passed on as null.
  result->Level_Panel = loop.levelPanel;
  result->Level_pnl = loop.levelCarousel;
  result->Play_Panel = loop.playPanel;
  result->Submit_Panel = panel;
  result->Ready_Panel = loop.readyPanel;
  if (loop.ready) {
    // Completes the link BuildReady had to leave empty, as this panel did not exist then.
    loop.ready->Submit_Panel = panel;
    // Submitting also stands the doll at her result placement.
    if (GameObject* submit = loop.readyPanel->FindChild("Ratings/SubmitButton"))
      submit->GetComponent<Button>()->BindOperation(result, "ResetDoll");
  }
  AddLoopClickSounds(card);
  // Hidden only once everything is wired; the panel waits here until a submission brings it up.
  panel->SetActive(false);
}

}  // namespace

// The order matters twice: the result panel needs the finished ready panel for its links, and
// being added later to the same root it is drawn over it.
void BuildJudgeScreens(DressUpParts& parts, GameLoopParts& loop) {
  auto* controller = parts.doll ? parts.doll->GetComponent<FemaleModalController>() : nullptr;
  BuildReady(parts, loop, controller);
  BuildResult(parts, loop);
}
