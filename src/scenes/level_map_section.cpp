// The level map: a full screen with the balance counters, a title, the carousel of the eight level
// categories (each page its art, name, counter and lock overlay, the whole page the control that starts
// the category's next level), arrows and page dots, the banner for a finished game, and controls back home
// and to the achievements and the leaderboard.
#include <string>
#include <vector>

#include "frontend/audio/audio_manager.h"
#include "frontend/carousel/scroll_snap_rect.h"
#include "levels/level_manager.h"
#include "levels/play_panel.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/game_loop_widgets.h"
#include "scenes/level_art.h"
#include "social/play_games_script.h"
#include "state/stored_keys.h"
#include "wardrobe/cloth_manager.h"

namespace {

constexpr glm::vec2 kPageSize{1080, 1080};
constexpr float kArtSize = 700;

struct Page {
  GameObject* page = nullptr;
  Text* counter = nullptr;
  GameObject* lock = nullptr;
};

// The level categories' names, from the doll section's ClothManager (not awake yet while the scene builds).
std::vector<std::string> categoryNames;

std::string CategoryName(int n) {
  if (n >= 0 && n < static_cast<int>(categoryNames.size())) return categoryNames[static_cast<size_t>(n)];
  return "Style " + std::to_string(n + 1);
}

void ReadCategoryNames(const DressUpParts& parts) {
  categoryNames.clear();
  GameObject* holder = parts.world ? parts.world->FindChild("ClothManager") : nullptr;
  if (auto* clothes = holder ? holder->GetComponent<ClothManager>() : nullptr)
    for (const AllClothAsset& asset : clothes->allClothAssets) categoryNames.push_back(asset.Name);
}

Page BuildPage(GameObject* content, int n, LevelManager* manager, GameObject* playPanel) {
  Page out;
  const LevelCategoryLook look = CategoryLook(n);
  GameObject* page = MakeNode("Category" + std::to_string(n), content, {0, 0}, kPageSize);
  out.page = page;
  auto* face = page->AddComponent<Image>();
  face->color = Color::Clear();
  Button* start = page->AddComponent<Button>();

  MakePicture("Art", page, {0, 110}, {kArtSize, kArtSize}, CategoryArtSprite(n));
  MakeLabel("Name", page, CategoryName(n), {0, -300}, {900, 100}, 76, MenuColors::Plum(), true);
  // The counter label sits on its own pill, so hiding the label hides both.
  Image* pill = MakeBox("Level_Counter", page, {0, -400}, {420, 84}, look.deep, 42);
  out.counter = pill->GetGameObject()->AddComponent<Text>();
  out.counter->text = "Level - 0/10";
  out.counter->fontSize = 44;
  out.counter->color = Color::White();
  out.counter->bold = true;
  // Only the running and the finished categories show their counter.
  out.counter->GetGameObject()->SetActive(n == 0);

  GameObject* lock = MakeNode("Lock", page, {0, 110}, {kArtSize, kArtSize});
  Image* dim = lock->AddComponent<Image>();
  dim->color = Color{0.16f, 0.06f, 0.14f, 0.62f};
  dim->sprite = RoundedSprite("LockShade", static_cast<int>(kArtSize), static_cast<int>(kArtSize), 38);
  dim->raycastTarget = false;
  MakePicture("LockIcon", lock, {0, 60}, {220, 220}, LevelGlyphSprite(LevelGlyph::Lock, 220));
  const std::string before = n > 0 ? CategoryName(n - 1) : std::string();
  MakeLabel("Hint", lock, "Finish " + before + "\nto unlock", {0, -170}, {640, 150}, 48, Color::White(),
            true);
  out.lock = lock;

  start->BindOperation(manager, "StartPlay", {Arg::Int(n)});
  Ref<GameObject> play = playPanel, map = manager->LevelPanel;
  // The level reset runs once the play panel is open for the new level. A locked category opens no play
  // panel: it answers with the error sound and the map comes back (gliding to the category to play)
  // instead of leaving the player on an empty screen.
  OnTap(
      start,
      [play, map] {
        if (play && play->IsActiveSelf()) {
          if (PlayPanel::inst) PlayPanel::inst->Play();
          return;
        }
        if (AudioManager::Inst) AudioManager::Inst->S_Play("error");
        if (map) map->SetActive(true);
      },
      "PlayPanel.Play");
  return out;
}

}  // namespace

void BuildLevelMap(DressUpParts& parts, GameLoopParts& loop) {
  ReadCategoryNames(parts);
  GameObject* panel = MakeScreen("LevelPanel", parts.screens, MenuColors::Blush());
  loop.levelPanel = panel;
  MakeBox("GlowTop", panel, {360, 760}, {560, 560}, MenuColors::Petal(), 280)->color.a = 0.4f;
  MakeBox("GlowBottom", panel, {-380, -760}, {620, 620}, MenuColors::Lilac(), 310)->color.a = 0.3f;
  if (GameObject* counters = parts.screens->FindChild("LevelCounters")) {
    counters->SetParent(panel);
    counters->SetActive(true);
  }
  MakeLabel("Title", panel, "Choose a style", {0, 690}, {1000, 110}, 80, MenuColors::Plum(), true);

  auto* manager = panel->AddComponent<LevelManager>();
  loop.levelManager = manager;
  manager->LevelPanel = panel;
  manager->PlayPanel = loop.playPanel;

  GameObject* view = MakeNode("LevelCarousel", panel, {0, -60}, kPageSize);
  loop.levelCarousel = view;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->clamped = false;
  scroll->inertia = false;
  GameObject* content = GameObject::Create("Pages", view);
  scroll->content = content->AddComponent<RectTransform>();
  for (int n = 0; n < LevelManager::kCategories; ++n) {
    Page page = BuildPage(content, n, manager, loop.playPanel);
    manager->Level_Counter.emplace_back(page.counter);
    manager->Level_Lock.emplace_back(page.lock);
  }

  GameObject* dots = MakeNode("PageDots", panel, {0, -650}, {600, 40});
  for (int n = 0; n < LevelManager::kCategories; ++n) {
    Image* dot =
        MakeBox("Dot" + std::to_string(n), dots, {(n - 3.5f) * 56, 0}, {24, 24}, MenuColors::Rose(), 12);
    (void)dot;
  }
  Button* prev =
      MakeButton("PrevButton", panel, "<", {-470, 30}, {110, 150}, MenuColors::Rose(), Color::White(), 72);
  Button* next =
      MakeButton("NextButton", panel, ">", {470, 30}, {110, 150}, MenuColors::Rose(), Color::White(), 72);
  auto* carousel = view->AddComponent<ScrollSnapRect>();
  carousel->pageSelectionIcons = dots;
  carousel->unselectedPage = RoundedSprite("PageDot", 24, 24, 12);
  carousel->selectedPage = RoundedSprite("PageDotOn", 40, 40, 20);
  carousel->prevButton = prev->GetGameObject();
  carousel->nextButton = next->GetGameObject();

  // Every level complete: the numbering has no level left, so the map says so instead of starting one.
  GameObject* banner =
      MakeBox("AllCompleteBanner", panel, {0, -650}, {900, 110}, MenuColors::Rose(), 55)->GetGameObject();
  MakeLabel("Text", banner, "All 80 looks complete!", {0, 0}, {860, 100}, 52, Color::White(), true);
  banner->SetActive(false);
  manager->AllCompleteBanner = banner;

  Button* home = MakeButton("HomeButton", panel, "Home", {-330, -790}, {300, 130}, MenuColors::Lilac());
  OnTap(home, ShowLater(panel, false), "LevelPanel.Hide");
  OnTap(home, ShowLater(parts.screens->FindChild("HomeScreen"), true), "HomeScreen.Show");
  Button* trophies = MakeButton("AchievementsButton", panel, "", {120, -790}, {150, 150}, Color::White());
  trophies->GetGameObject()->GetComponent<Image>()->sprite = LevelGlyphSprite(LevelGlyph::Trophy, 150);
  OnTap(
      trophies,
      [] {
        if (PlayGamesScript::inst) PlayGamesScript::inst->ShowAchievementsUI();
      },
      "PlayGamesScript.ShowAchievementsUI");
  Button* board = MakeButton("LeaderboardButton", panel, "", {330, -790}, {150, 150}, Color::White());
  board->GetGameObject()->GetComponent<Image>()->sprite = LevelGlyphSprite(LevelGlyph::Podium, 150);
  OnTap(
      board,
      [] {
        if (PlayGamesScript::inst) PlayGamesScript::inst->ShowLeaderboardsUI();
      },
      "PlayGamesScript.ShowLeaderboardsUI");
  AddLoopClickSounds(panel);
  panel->SetActive(false);
}
