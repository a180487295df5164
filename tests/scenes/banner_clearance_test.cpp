// The game loop's screens with a banner advert across the top: every control (and counter) stays on the
// screen, below the banner and apart from every other control, for each network's banner height and
// without one; the screens give up exactly the covered strip and take it back when the banner goes.
#include "scenes/banner_clearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/game_loop_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

constexpr float kTop = 960, kBottom = -960, kHalfWidth = 540;
constexpr float kSlack = 0.5f;

class BannerClearanceTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    overlayViews = Engine::Get().FindRoot("AdOverlay")->FindChild("Views");
    ASSERT_NE(overlayViews, nullptr);
    for (const char* name : {"LevelPanel", "PlayPanel", "PairPanel", "ReadyPanel", "SubmitPanel"})
      loopScreens.push_back(screens->FindChild(name));
  }

  // A banner strip of `height` drawn the way the ad overlay draws one; 0 takes it away.
  void ShowBanner(float height) {
    if (banner) Engine::Get().DestroyImmediate(banner);
    banner = nullptr;
    if (height > 0) {
      banner = GameObject::Create("AdmobBanner", overlayViews);
      banner->AddComponent<RectTransform>()->Place({0, kTop - height / 2}, {1080, height});
    }
    Frame();
  }

  // Shows only `screen` of the loop's screens, the way the game gets there.
  void ShowOnly(const std::string& screen) {
    for (GameObject* s : loopScreens) s->SetActive(false);
    if (screen == "PlayPanel") {
      // A complete look: the photograph's controls show too.
      StartLevel(0, 0);
      WearTarget(0, 0);
    } else if (screen == "PairPanel") {
      StartLevel(0, 0);
      PlayPanel()->SetActive(false);
      screens->FindChild("PairPanel")->SetActive(true);
      pairs->OnCheckPair();
    } else if (screen == "ReadyPanel" || screen == "ReadyPanel/TopAndBottom") {
      // Level 0 asks for a dress, level 1 for a top and a bottom: four rows or five.
      const int level = screen == "ReadyPanel" ? 0 : 1;
      StartLevel(0, level);
      WearTarget(0, level);
      bar->CheckPair();
      PlayPanel()->SetActive(false);
      readyPanel->SetActive(true);
    } else {
      screens->FindChild(screen)->SetActive(true);
    }
    Frame();
  }

  // The controls a player aims at or reads on a screen: its shown buttons, wallet counters and rating
  // rows, leaving out those
  // that scroll (drawer items, carousel pages), whose place is the scroll view's.
  static void Controls(GameObject* obj, bool scrolled, std::vector<GameObject*>& out) {
    if (!obj->IsActiveSelf()) return;
    scrolled = scrolled || obj->GetComponent<ScrollRect>() != nullptr;
    const bool counter = obj->name == "CoinCounter" || obj->name == "DiamondCounter";
    const bool rating = obj->name.rfind("Icon_", 0) == 0;  // the ready panel's rows
    if (!scrolled && (obj->GetComponent<Button>() || counter || rating)) out.push_back(obj);
    for (int i = 0; i < obj->ChildCount(); ++i) Controls(obj->Child(i), scrolled, out);
  }

  static bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = a; p; p = p->Parent())
      if (p == b) return true;
    for (const GameObject* p = b; p; p = p->Parent())
      if (p == a) return true;
    return false;
  }

  GameObject* overlayViews = nullptr;
  GameObject* banner = nullptr;
  std::vector<GameObject*> loopScreens;
};

TEST_F(BannerClearanceTest, EveryControlStaysOnScreenBelowTheBannerAndApartFromTheOthers) {
  // No banner, the second network's (50 dp) and the first network's adaptive one (54 dp).
  for (float height : {0.0f, 150.0f, 162.0f}) {
    for (const char* screen :
         {"LevelPanel", "PlayPanel", "PairPanel", "ReadyPanel", "ReadyPanel/TopAndBottom", "SubmitPanel"}) {
      SCOPED_TRACE(std::string(screen) + " under a banner of " + std::to_string(height));
      ShowBanner(height);
      ShowOnly(screen);
      const std::string name(screen);
      std::vector<GameObject*> controls;
      Controls(screens->FindChild(name.substr(0, name.find('/'))), false, controls);
      ASSERT_FALSE(controls.empty());
      for (GameObject* c : controls) {
        const Rect r = UiRectOf(c);
        EXPECT_LE(r.y + r.height, kTop - height + kSlack) << c->name << " is under the banner";
        EXPECT_GE(r.y, kBottom - kSlack) << c->name << " runs off the bottom";
        EXPECT_GE(r.x, -kHalfWidth - kSlack) << c->name;
        EXPECT_LE(r.x + r.width, kHalfWidth + kSlack) << c->name;
      }
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
          if (Related(controls[i], controls[j])) continue;
          const Rect a = UiRectOf(controls[i]), b = UiRectOf(controls[j]);
          const bool apart = a.x + a.width <= b.x + kSlack || b.x + b.width <= a.x + kSlack ||
                             a.y + a.height <= b.y + kSlack || b.y + b.height <= a.y + kSlack;
          EXPECT_TRUE(apart) << controls[i]->name << " overlaps " << controls[j]->name;
        }
    }
  }
}

TEST_F(BannerClearanceTest, TheScreensGiveUpTheCoveredStripAndTakeItBackWhenTheBannerGoes) {
  auto* clearance = screens->GetComponent<BannerClearance>();
  ASSERT_NE(clearance, nullptr);
  ShowOnly("PlayPanel");
  GameObject* exit = PlayPanel()->FindChild("ExitButton");
  GameObject* done = PlayPanel()->FindChild("ReadyButton");
  const Rect exitBefore = UiRectOf(exit), doneBefore = UiRectOf(done);
  EXPECT_EQ(clearance->Reserved(), 0);

  ShowBanner(162);
  EXPECT_FLOAT_EQ(clearance->Reserved(), 162);
  const Rect panel = UiRectOf(PlayPanel());
  EXPECT_FLOAT_EQ(panel.y + panel.height, kTop - 162);
  EXPECT_FLOAT_EQ(panel.y, kBottom);
  // The exit moves down with the top edge; "Done!" stays on the drawer.
  EXPECT_FLOAT_EQ(UiRectOf(exit).y, exitBefore.y - 162);
  EXPECT_FLOAT_EQ(UiRectOf(done).y, doneBefore.y);
  // A banner hidden (the player bought no-ads, the network went away) gives the strip back.
  banner->SetActive(false);
  Frame();
  EXPECT_EQ(clearance->Reserved(), 0);
  EXPECT_FLOAT_EQ(UiRectOf(exit).y, exitBefore.y);
  EXPECT_FLOAT_EQ(UiRectOf(PlayPanel()).height, 1920);
}

}  // namespace
