// Game services in the dress-up scene: PlayGamesScript on a root object that survives scene loads, the
// player's profile chip on the level map, and the achievements and leaderboard screens over everything.
#include <string>

#include "levels/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/game_loop_widgets.h"
#include "scenes/level_art.h"
#include "social/game_services_screens.h"
#include "social/gpgs_ids.h"
#include "social/play_games_script.h"

namespace {

// The avatar and the name, hidden until the player has signed in.
GameObject* BuildProfileChip(const std::string& name, GameObject* parent, glm::vec2 at, Ref<Image>& picture,
                             Ref<Text>& label, const SpritePtr& defaultPicture) {
  // The picture and label go straight into the caller's references, so each chip fills its own
  // pair of script fields. The avatar ends at -163 and the name's box starts at -155.
  GameObject* chip = MakeBox(name, parent, at, {520, 100}, Color{1, 1, 1, 0.8f}, 50)->GetGameObject();
  Image* avatar = MakePicture("Avatar", chip, {-205, 0}, {84, 84}, defaultPicture);
  avatar->color = MenuColors::Lilac();
  picture = avatar;
  label = MakeLabel("Name", chip, "Player", {45, 0}, {400, 80}, 40, MenuColors::Plum(), true);
  chip->SetActive(false);
  return chip;
}

}  // namespace

// The script comes first because everything after it leans on it: the chips write into its fields
// and the leaderboard takes its title from it. Both screens start hidden, and their pointers go to
// the screens component as well as to the game loop.
void BuildGameServicesScreens(DressUpParts& parts, GameLoopParts& loop) {
  // A second copy (another load of this scene) destroys itself in Awake; the first keeps its screens.
  GameObject* holder = GameObject::Create("PlayGamesScript");
  auto* script = holder->AddComponent<PlayGamesScript>();
  loop.gameServices = script;
  script->userDefultPic = RoundedSprite("DefaultAvatar", 84, 84, 42);
  // Without a level panel only this chip is skipped; the one on the achievements sheet is still
  // built.
  if (loop.levelPanel)
    script->UserPic1 = BuildProfileChip("UserPic1", loop.levelPanel, {0, 580}, script->profilepic1,
                                        script->UserName1, script->userDefultPic);

  // This holder stays active and carries the component, while only the two screens beneath it are
  // switched on and off.
  GameObject* screensHolder = MakeNode("GameServicesScreens", parts.screens, {0, 0}, {1080, 1920});
  auto* screens = screensHolder->AddComponent<GameServicesScreens>();
  screens->unlockedBadge = LevelGlyphSprite(LevelGlyph::Trophy, 96);
  screens->lockedBadge = LevelGlyphSprite(LevelGlyph::Lock, 96);

  GameObject* achievements = MakeScreen("AchievementsScreen", screensHolder, MenuColors::Shade());
  GameObject* sheet =
      MakeBox("Sheet", achievements, {0, 0}, {1000, 1700}, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", sheet, "Achievements", {0, 750}, {900, 100}, 72, MenuColors::Plum(), true);
  script->UserPic2 = BuildProfileChip("UserPic2", sheet, {0, 640}, script->profilepic2, script->UserName2,
                                      script->userDefultPic);
  // Rows are appended in the order of the achievement list, so a row's position matches its entry
  // there.
  for (size_t i = 0; i < GPGSIds::All().size(); ++i) {
    // Row centres step down by 160 from 480, leaving 20 units between boxes 140 tall. The sheet
    // ends at -850: the eighth row reaches -710, but a ninth would reach -870 and stick out.
    GameObject* row = MakeBox("Row" + std::to_string(i), sheet, {0, 480.0f - static_cast<float>(i) * 160.0f},
                              {900, 140}, MenuColors::Blush(), 40)
                          ->GetGameObject();
    GameServicesScreens::Row r;
    // Picture and caption both begin as locked, so the two have to be changed together when an
    // achievement is shown as unlocked.
    r.badge = MakePicture("Badge", row, {-370, 0}, {96, 96}, screens->lockedBadge);
    r.title =
        MakeLabel("Title", row, GPGSIds::All()[i].title, {60, 28}, {760, 60}, 44, MenuColors::Plum(), true);
    r.state = MakeLabel("State", row, "Locked", {60, -30}, {760, 50}, 32, MenuColors::Rose());
    screens->rows.push_back(r);
  }
  OnTap(MakeButton("CloseButton", sheet, "X", {420, 750}, {110, 110}, MenuColors::Plum(), Color::White(), 52),
        ShowLater(achievements, false), "AchievementsScreen.Hide");
  achievements->SetActive(false);
  screens->AchievementsScreen = achievements;
  loop.achievementsScreen = achievements;

  // Added after the achievements screen under the same parent, so it is drawn above it if both are
  // shown.
  GameObject* board = MakeScreen("LeaderboardScreen", screensHolder, MenuColors::Shade());
  GameObject* boardSheet =
      MakeBox("Sheet", board, {0, 0}, {900, 1000}, MenuColors::Cream(), 60)->GetGameObject();
  screens->LeaderboardTitle = MakeLabel("Title", boardSheet, script->leaderboardName, {0, 400}, {800, 100},
                                        64, MenuColors::Plum(), true);
  // The whole board is one text label, unlike the achievements with their row objects; the
  // placeholder stands until other text replaces it.
  screens->LeaderboardEntries =
      MakeLabel("Entries", boardSheet, "No scores yet", {0, 0}, {800, 600}, 44, MenuColors::Plum());
  OnTap(MakeButton("CloseButton", boardSheet, "X", {370, 400}, {110, 110}, MenuColors::Plum(), Color::White(),
                   52),
        ShowLater(board, false), "LeaderboardScreen.Hide");
  board->SetActive(false);
  screens->LeaderboardScreen = board;
  loop.leaderboardScreen = board;
  // Called last, when both close buttons exist, since it is given only each screen's root object.
  AddLoopClickSounds(achievements);
  AddLoopClickSounds(board);
}
