// A first put-on drawn for real: the frames before the new item's art is in show the look as it was
// (the stand-ins), never a doll without her dress or a world without its background, and the frame after
// shows the new item.
#include <gtest/gtest.h>

#include <functional>

#include "art/doll_art_cache.h"
#include "render_world/world_render_fixture.h"
#include "scenes/doll_section_feedback.h"
#include "wardrobe/art_stand_ins.h"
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
