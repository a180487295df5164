// A first put-on drawn for real: the frames before the new item's art is in show the look as it was
// (the stand-ins), never a doll without her dress or a world without its background, and the frame after
// shows the new item.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <glm/glm.hpp>

#include "art/doll_art_cache.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "render_world/world_render_fixture.h"
#include "scenes/doll_section_feedback.h"
#include "wardrobe/art_stand_ins.h"
#include "wardrobe/bottom_tool_selection.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"

namespace {

TEST_F(WorldRenderTest, UntilItsArtIsInAFirstPutOnDrawsTheLookAsItWas) {
  struct Case {
    const char* name;
    WardrobeCategory category;
    int before, after;
    std::function<void(int)> putOn;
  };
  const Case cases[] = {
      {"dress", WardrobeCategory::Dress, 0, 5, [&](int i) { controller_->Change_Dress(i); }},
      {"background", WardrobeCategory::Bg, 0, 4,
       [&](int i) {
         Holder(WardrobeCategory::Bg)->GetGameObject()->SetActive(true);
         Holder(WardrobeCategory::Bg)->Change(i);
       }},
  };
  DollArtCache& art = DollArtCache::Shared();
  // The put-on's sparkle around her would show in the frames compared.
  auto* feedback = parts_.world->GetComponentInChildren<ItemOnFeedback>(true);
  ASSERT_NE(feedback, nullptr);
  feedback->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.putOn(c.before);
    const Picture2D was = FrameAndRender();
    ASSERT_FALSE(art.HasItemArt(c.category, c.after));

    c.putOn(c.after);
    ASSERT_TRUE(Holder(c.category)->GetGameObject()->Child(c.after)->IsActiveInHierarchy());
    EXPECT_LE(MaxDifference(was, Render()), 2) << "in the tap's own call";
    for (int frame = 0; frame < 2; ++frame) {
      Frame();  // the art cannot be in before the frame after the one that began making it
      if (!art.IsWaitingForArt(c.category, c.after)) break;
      EXPECT_LE(MaxDifference(was, Render()), 2) << "frame " << frame;
    }

    const Picture2D now = FrameAndRender();
    EXPECT_EQ(ArtStandIns::inst->Count(), 0);
    EXPECT_GT(ChangedFraction(was, now, 40), 0.02) << "the new item is drawn";
  }
}

}  // namespace

namespace {

// A press on a drawer item makes its art and has it uploaded in a frame of the press: the tap's frame
// then draws the new item without uploading anything.
TEST_F(WorldRenderTest, AnItemPressedBeforeItsTapIsUploadedDuringThePress) {
  parts_.canvas->SetActive(true);
  for (const auto& screen : parts_.canvas->FindChild("Screens")->Children())
    screen->SetActive(screen->name == "PlayPanel");
  Frame();
  // The first-run tutorial's hint over the play panel.
  for (const auto& child : parts_.canvas->FindChild("Screens/PlayPanel")->Children())
    if (child->name.rfind("PlayPanelTutor", 0) == 0) child->SetActive(false);
  BottomToolSelection::Instance->ToolSelection(0);
  for (int i = 0; i < 40; ++i) FrameAndRender();
  GameObject* item =
      BottomToolSelection::Instance->InventoryPanelSelection[0]->FindChild("Items/Content/Item_2");
  ASSERT_NE(item, nullptr);
  DollArtCache& art = DollArtCache::Shared();
  ASSERT_FALSE(art.HasItemArt(WardrobeCategory::Dress, 2));
  const Picture2D before = Render();

  const glm::vec2 size = Input::ScreenSize();
  const glm::vec2 origin = EventSystem::ScreenToCanvas({0, 0});
  const glm::mat2 toCanvas((EventSystem::ScreenToCanvas({size.x, 0}) - origin) / size.x,
                           (EventSystem::ScreenToCanvas({0, size.y}) - origin) / size.y);
  const glm::vec2 at =
      glm::inverse(toCanvas) * (item->GetComponent<RectTransform>()->WorldRect().Center() - origin);
  GameObject* picked = EventSystem::Pick(EventSystem::ScreenToCanvas(at));
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(EventSystem::ButtonFor(picked), item->GetComponent<Button>())
      << picked->name << " under " << (picked->Parent() ? picked->Parent()->name : "");
  Input::PointerDown(0, at);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frame();
    EXPECT_LE(MaxDifference(before, Render()), 2) << "nothing of it shows while pressed";
  } while (!art.HasItemArt(WardrobeCategory::Dress, 2) && std::chrono::steady_clock::now() < until);
  Frame();
  Render();
  const uint64_t uploads = World().UploadCount();

  Input::PointerUp(0, at);
  Frame();
  ASSERT_TRUE(Holder(WardrobeCategory::Dress)->GetGameObject()->Child(2)->IsActiveInHierarchy());
  const Picture2D worn = Render();
  EXPECT_EQ(World().UploadCount(), uploads) << "uploaded during the press";
  EXPECT_GT(ChangedFraction(before, worn, 40), 0.02) << "and drawn at the tap";
}

}  // namespace
