// A first put-on wears the item in the tap's call while its art is made on a background thread: what the
// put-on took off is drawn by stand-ins until the art is in, and fast taps, a third item, the drawer
// closing, the panel left and a fresh launch while a job runs all end with the right item on the doll.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "art/art_jobs.h"
#include "art/doll_art_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/dress_up_fixture.h"
#include "wardrobe/art_stand_ins.h"
#include "wardrobe/bottom_tool_selection.h"
#include "wardrobe/change_item.h"

namespace {

class PutOnArtTest : public DressUpSceneTest {
 protected:
  DollArtCache& Art() { return DollArtCache::Shared(); }
  ArtStandIns& StandIns() { return *ArtStandIns::inst; }
  GameObject* Item(WardrobeCategory c, int i) { return Holder(c)->Child(i); }

  // Frames as the game runs them, with the background threads' time between them, until nothing waits
  // for its art (or 20 s have gone by), then one more, which settles the stand-ins.
  void RunUntilArtIsIn() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Frame();
    while ((Art().ItemsWaitingForArt() > 0 || ArtJobsBusy() > 0) &&
           std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    Frame();
  }

  // The meshes the stand-ins draw now.
  std::vector<const Mesh*> StandInMeshes() {
    std::vector<const Mesh*> out;
    for (const auto& child : Engine::Get().FindRoot("World")->Children())
      if (child->name.rfind("StandIn ", 0) == 0 && !child->IsDestroyed()) {
        if (auto* s = child->GetComponent<SkinnedMeshRenderer>()) out.push_back(s->sharedMesh.get());
        if (auto* r = child->GetComponent<MeshRenderer>()) out.push_back(r->mesh.get());
      }
    return out;
  }
  const Mesh* MeshOf(WardrobeCategory c, int i) { return Art().ItemMesh(c, i).get(); }
  // The play panel alone on screen with the dress drawer open.
  void OpenPlayPanel() {
    for (const auto& screen : Engine::Get().FindRoot("Canvas")->FindChild("Screens")->Children())
      screen->SetActive(screen->name == "PlayPanel");
    Frame();
    BottomToolSelection::Instance->ToolSelection(0);
    Run(0.5);
  }
};

// Each way a put-on can hide what was drawn, in its own holder or another's, skinned or a picture.
TEST_F(PutOnArtTest, TheOldLookStandsInUntilTheNewItemsArtIsInThenGoes) {
  struct Case {
    const char* name;
    std::function<void()> before;  // what she wears, its art made
    std::function<void()> putOn;   // a first put-on
    WardrobeCategory category;     // of the item put on
    int index;
    std::vector<std::pair<WardrobeCategory, int>> standIns;  // what stands in for what was taken off
  };
  const Case cases[] = {
      {"a dress for a dress",
       [this] { controller->Change_Dress(0); },
       [this] { controller->Change_Dress(2); },
       WardrobeCategory::Dress,
       2,
       {{WardrobeCategory::Dress, 0}}},
      {"a dress over a top and a bottom",
       [this] {
         controller->Change_Tops(1);
         controller->Change_Bottom(1);
       },
       [this] { controller->Change_Dress(3); },
       WardrobeCategory::Dress,
       3,
       {{WardrobeCategory::Top, 1}, {WardrobeCategory::Bottom, 1}}},
      {"a background for a background",
       [this] { Holder(WardrobeCategory::Bg)->GetComponent<ChangeItem>()->Change(0); },
       [this] { Holder(WardrobeCategory::Bg)->GetComponent<ChangeItem>()->Change(3); },
       WardrobeCategory::Bg,
       3,
       {{WardrobeCategory::Bg, 0}}},
      {"a first bag (nothing taken off)",
       [this] { Holder(WardrobeCategory::Bag)->SetActive(true); },
       [this] { Holder(WardrobeCategory::Bag)->GetComponent<ChangeItem>()->Change(2); },
       WardrobeCategory::Bag,
       2,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    RunUntilArtIsIn();
    ASSERT_FALSE(Art().HasItemArt(c.category, c.index));
    std::vector<glm::mat4> shownAt;
    for (const auto& [category, index] : c.standIns)
      if (category == WardrobeCategory::Bg)
        shownAt.push_back(Item(category, index)->GetTransform()->LocalToWorldMatrix());

    c.putOn();
    // Worn at once; drawn by stand-ins in the very same call.
    EXPECT_TRUE(Item(c.category, c.index)->IsActiveInHierarchy());
    EXPECT_TRUE(Art().IsWaitingForArt(c.category, c.index));
    std::vector<const Mesh*> want;
    for (const auto& [category, index] : c.standIns) want.push_back(MeshOf(category, index));
    EXPECT_EQ(StandInMeshes(), want);
    Frame();
    EXPECT_EQ(StandInMeshes(), want) << "still, in the frames until the art is in";
    for (const auto& [category, index] : c.standIns)
      EXPECT_TRUE(Art().HasItemArt(category, index)) << "held for its stand-in";
    if (!shownAt.empty()) {
      GameObject* standIn = nullptr;
      for (const auto& child : Engine::Get().FindRoot("World")->Children())
        if (child->name.rfind("StandIn ", 0) == 0) standIn = child.get();
      ASSERT_NE(standIn, nullptr);
      const glm::mat4 at = standIn->GetTransform()->LocalToWorldMatrix();
      for (int k = 0; k < 4; ++k) EXPECT_LT(glm::length(at[k] - shownAt[0][k]), 1e-3f) << "where it stood";
    }

    RunUntilArtIsIn();
    EXPECT_TRUE(Art().HasItemArt(c.category, c.index));
    EXPECT_EQ(StandIns().Count(), 0);
    EXPECT_TRUE(StandInMeshes().empty());
    for (const auto& [category, index] : c.standIns)
      EXPECT_FALSE(Art().HasItemArt(category, index)) << "let go once nothing stands in for it";
  }
}

TEST_F(PutOnArtTest, FastTapsATapOnAThirdItemAndATapBackEndWithTheLastItemOn) {
  const WardrobeCategory dress = WardrobeCategory::Dress;
  controller->Change_Dress(0);
  RunUntilArtIsIn();

  // Two taps in one frame, then a third item while the second is being made.
  controller->Change_Dress(4);
  controller->Change_Dress(5);
  Frame();
  controller->Change_Dress(6);
  EXPECT_TRUE(Item(dress, 6)->IsActiveInHierarchy());
  EXPECT_FALSE(Item(dress, 5)->IsActiveInHierarchy());
  // On a quick machine dress 5's art can come in during that one frame; it is then the dress last drawn,
  // and it keeps its art for its stand-in.
  const int lastDrawn = Art().HasItemArt(dress, 5) ? 5 : 0;
  EXPECT_EQ(StandInMeshes(), std::vector<const Mesh*>{MeshOf(dress, lastDrawn)}) << "the dress last drawn";
  Frame();
  EXPECT_LE(Art().ItemsWaitingForArt(), 1) << "only dress 6, if its art is not in yet";
  RunUntilArtIsIn();
  EXPECT_TRUE(Art().HasItemArt(dress, 6));
  for (int i : {0, 4, 5}) EXPECT_FALSE(Art().HasItemArt(dress, i)) << "dress " << i;
  EXPECT_EQ(StandIns().Count(), 0);

  // Back to the dress that was on while the next one waits: it has its art, so it shows at once. (Within
  // the frame, before the next one's job starts: a job begun could end within any frame on a loaded
  // machine, and then there would be nothing to wait for.)
  controller->Change_Dress(7);
  ASSERT_TRUE(Art().IsWaitingForArt(dress, 7));
  controller->Change_Dress(6);
  Frame();
  EXPECT_EQ(StandIns().Count(), 0);
  EXPECT_TRUE(Item(dress, 6)->IsActiveInHierarchy());
  RunUntilArtIsIn();
  EXPECT_TRUE(Art().HasItemArt(dress, 6));
  EXPECT_FALSE(Art().HasItemArt(dress, 7)) << "made for nobody, dropped";
  EXPECT_EQ(Art().ItemsWaitingForArt(), 0);

  // A piece shown again while something else still waits draws itself, not its stand-in as well.
  controller->Change_Tops(1);
  controller->Change_Bottom(1);
  RunUntilArtIsIn();
  controller->Change_Dress(11);  // the top and the bottom stand in
  controller->Change_Hairs(3);   // her own hair stands in
  EXPECT_EQ(StandIns().Count(), 3);
  controller->Change_Tops(1);  // the top is back (its art still held), the dress off; the hair waits
  Frame();
  const std::vector<const Mesh*> left = StandInMeshes();
  EXPECT_EQ(std::count(left.begin(), left.end(), MeshOf(WardrobeCategory::Top, 1)), 0);
  // The bottom and her own hair still stand in, unless the new hair's art came in during that frame.
  EXPECT_EQ(left.size(), Art().IsWaitingForArt(WardrobeCategory::Hair, 3) ? 2u : 0u);
  RunUntilArtIsIn();
  EXPECT_EQ(StandIns().Count(), 0);
  EXPECT_TRUE(Art().HasItemArt(WardrobeCategory::Top, 1));
  EXPECT_FALSE(Art().HasItemArt(dress, 11));
}

TEST_F(PutOnArtTest, ClosingTheDrawerOrLeavingThePanelWhileTheArtIsMadeStillEndsWithTheItemOn) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    int dress;
  };
  const Case cases[] = {
      {"another drawer opens", [] { BottomToolSelection::Instance->ToolSelection(3); }, 8},
      {"the play panel closes", [this] { PlayPanel()->SetActive(false); }, 9},
  };
  OpenPlayPanel();
  controller->Change_Dress(0);
  RunUntilArtIsIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->Change_Dress(c.dress);
    Frame();
    c.leave();
    RunUntilArtIsIn();
    EXPECT_TRUE(Item(WardrobeCategory::Dress, c.dress)->IsActiveInHierarchy());
    EXPECT_TRUE(Art().HasItemArt(WardrobeCategory::Dress, c.dress));
    EXPECT_EQ(StandIns().Count(), 0);
  }
}

TEST_F(PutOnArtTest, AFreshLaunchWhileTheArtIsMadeHoldsNothingAndWearsTheLaunchLook) {
  controller->Change_Dress(10);
  Holder(WardrobeCategory::Bg)->GetComponent<ChangeItem>()->Change(7);
  Frame();  // both jobs begun
  ASSERT_EQ(Art().ItemsWaitingForArt(), 2);
  Relaunch();
  Engine::Get().SetScenes({DressUpSceneDef()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
  RunUntilArtIsIn();
  EXPECT_FALSE(Art().HasItemArt(WardrobeCategory::Dress, 10)) << "nobody holds it any more";
  EXPECT_FALSE(Art().HasItemArt(WardrobeCategory::Bg, 7));
  EXPECT_EQ(Art().ItemsWaitingForArt(), 0);
  ASSERT_TRUE(ArtStandIns::inst);
  EXPECT_EQ(StandIns().Count(), 0);
  doll = Engine::Get().FindRoot("World")->FindChild("Doll");
  EXPECT_TRUE(Art().HasItemArt(WardrobeCategory::Bg, 0)) << "the launch look has its art";
  EXPECT_TRUE(Art().HasItemArt(WardrobeCategory::Shoes, 0));
  EXPECT_FALSE(Holder(WardrobeCategory::Dress)->IsActiveSelf());
}

// The finger going down on a drawer item starts its art; the tap then finds it made or on its way, and
// a press that leaves the item (a scroll) lets go of it.
TEST_F(PutOnArtTest, APressStartsTheItemsArtAndATapWearsIt) {
  OpenPlayPanel();
  RunUntilArtIsIn();
  auto screenPoint = [](GameObject* obj) {
    const glm::vec2 size = Input::ScreenSize();
    const glm::vec2 origin = EventSystem::ScreenToCanvas({0, 0});
    const glm::mat2 toCanvas((EventSystem::ScreenToCanvas({size.x, 0}) - origin) / size.x,
                             (EventSystem::ScreenToCanvas({0, size.y}) - origin) / size.y);
    return glm::inverse(toCanvas) * (obj->GetComponent<RectTransform>()->WorldRect().Center() - origin);
  };
  GameObject* content = BottomToolSelection::Instance->InventoryPanelSelection[0]->FindChild("Items/Content");
  ASSERT_NE(content, nullptr);
  const WardrobeCategory dress = WardrobeCategory::Dress;

  // Pressed and held: its art is made though it is not worn.
  const glm::vec2 at = screenPoint(content->FindChild("Item_2"));
  GameObject* picked = EventSystem::Pick(EventSystem::ScreenToCanvas(at));
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(EventSystem::ButtonFor(picked), content->FindChild("Item_2")->GetComponent<Button>())
      << picked->name;
  Input::PointerDown(0, at);
  RunUntilArtIsIn();
  EXPECT_TRUE(Art().HasItemArt(dress, 2));
  EXPECT_FALSE(Item(dress, 2)->IsActiveInHierarchy());
  // Released on it: worn, with its art at once, and kept by the item alone.
  Input::PointerUp(0, at);
  Frame();
  EXPECT_TRUE(Item(dress, 2)->IsActiveInHierarchy());
  EXPECT_FALSE(Art().IsWaitingForArt(dress, 2));
  EXPECT_EQ(StandIns().Count(), 0);
  controller->Change_Dress(0);
  RunUntilArtIsIn();
  EXPECT_FALSE(Art().HasItemArt(dress, 2));

  // A press that scrolls the strip: let go of.
  const glm::vec2 from = screenPoint(content->FindChild("Item_3"));
  Input::PointerDown(0, from);
  Frame();
  for (int k = 1; k <= 6; ++k) {
    Input::PointerMove(0, from + glm::vec2(-20.0f * k, 0));
    Frame();
  }
  Input::PointerUp(0, from + glm::vec2(-120, 0));
  RunUntilArtIsIn();
  EXPECT_FALSE(Item(dress, 3)->IsActiveInHierarchy());
  EXPECT_FALSE(Art().HasItemArt(dress, 3));
}

}  // namespace
