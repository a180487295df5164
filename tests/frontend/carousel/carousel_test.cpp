/*
 * Checks the paging carousels ScrollSnapRect and ScrollSnapRectAuto on a scroll view assembled in
 * code. Build creates the canvas, pages, dots and, for ScrollSnapRect, the buttons, then runs one
 * frame so that the carousel lays everything out. The tests then turn pages through calls, clicks
 * or simulated drags, run frames and compare the container's position with the stored page
 * positions. The current page is static in each carousel class, so it is shared by its instances,
 * and tests that build the same class again relaunch in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/carousel/scroll_snap_rect.h"
#include "frontend/carousel/scroll_snap_rect_auto.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "state/stored_keys.h"
#include "support/game_state_fixture.h"

namespace {

// What Build puts in the scene. The defaults give five pages 300 wide side by side, for which the
// container rests at x = 600 - 300 * page: 600 for page 0, 300 for page 1 and -600 for page 4.
struct CarouselSetup {
  int pages = 5;
  glm::vec2 viewSize{300, 400};
  bool horizontal = true, vertical = false;
  int startingPage = 0;
  int dots = -1;  // dot children; -1 for the page count
  bool dotPictures = true;
  bool buttons = true;
  // The default -1 equals no dot index, so every dot gets its image.
  int bareDot = -1;       // a dot child without an image
  float swipTime = 1.0f;  // ScrollSnapRectAuto only
};

class CarouselTest : public GameStateTest {
 protected:
  // A view of `setup.viewSize` in the middle of a canvas, its content holding `setup.pages` pages.
  template <class Carousel>
  Carousel* Build(const CarouselSetup& setup) {
    Carousel* out = nullptr;
    LoadScene([&] {
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<RectTransform>();
      GameObject* view = GameObject::Create("View", canvas);
      view->AddComponent<RectTransform>()->Place({0, 0}, setup.viewSize);
      scroll = view->AddComponent<ScrollRect>();
      scroll->horizontal = setup.horizontal;
      scroll->vertical = setup.vertical;
      // With clamping and inertia off, the scroll view adds no movement of its own, so positions
      // can be compared exactly.
      scroll->clamped = false;
      scroll->inertia = false;
      GameObject* content = GameObject::Create("Content", view);
      scroll->content = content->AddComponent<RectTransform>();
      // All pages start on the same spot; spreading them out is the carousel's work and is what
      // the layout tests measure.
      for (int i = 0; i < setup.pages; ++i)
        GameObject::Create("Page" + std::to_string(i), content)
            ->AddComponent<RectTransform>()
            ->Place({0, 0}, setup.viewSize);
      // The carousel's fields are filled in after AddComponent but before the first frame, which
      // is when its start reads them.
      out = view->AddComponent<Carousel>();
      out->startingPage = setup.startingPage;
      if (setup.dotPictures) {
        out->unselectedPage = MakeSprite("Dot", 20, 20);
        out->selectedPage = MakeSprite("DotOn", 32, 32);
      }
      GameObject* dots = GameObject::Create("Dots", canvas);
      dots->AddComponent<RectTransform>();
      const int dotCount = setup.dots < 0 ? setup.pages : setup.dots;
      for (int i = 0; i < dotCount; ++i) {
        GameObject* dot = GameObject::Create("Dot" + std::to_string(i), dots);
        dot->AddComponent<RectTransform>()->Place({i * 40.0f, -300}, {20, 20});
        if (i != setup.bareDot) dot->AddComponent<Image>();
      }
      out->pageSelectionIcons = dots;
      // Only ScrollSnapRectAuto has SwipTime, and only ScrollSnapRect gets buttons here. The
      // choice is made at compile time because the other class need not have these members.
      if constexpr (std::is_same_v<Carousel, ScrollSnapRectAuto>) out->SwipTime = setup.swipTime;
      if constexpr (std::is_same_v<Carousel, ScrollSnapRect>) {
        if (setup.buttons) {
          prev = GameObject::Create("Prev", canvas);
          next = GameObject::Create("Next", canvas);
          prev->AddComponent<Button>();
          next->AddComponent<Button>();
          out->prevButton = prev;
          out->nextButton = next;
        }
      }
    });
    Frame();  // first run
    return out;
  }

  glm::vec2 ContainerPos() const { return scroll->content->anchoredPosition; }
  glm::vec2 PagePos(int i) const {
    return scroll->content->GetGameObject()->Child(i)->GetComponent<RectTransform>()->anchoredPosition;
  }

  // A drag: the scroll view moves the content by `travel` layout units along x over `seconds`, the carousel
  // gets the same drag notifications, as the event system hands them to both.
  void Drag(SnapCarousel* carousel, float travelX, float travelY, double seconds) {
    PointerEvent e;
    scroll->OnBeginDrag(e);
    carousel->OnBeginDrag(e);
    // A drag of 0.2 s at 1/60 s per frame takes about 12 steps, so -150 units become roughly -12.5
    // a step. At least one step is kept, or a very short drag would divide by zero.
    const int steps = std::max(1, static_cast<int>(seconds / kStep));
    e.delta = {travelX / steps, travelY / steps};
    for (int s = 0; s < steps; ++s) {
      // The scroll view goes first, so the carousel sees the container where this movement has
      // already put it. The order is the same at the start and the end of the drag.
      scroll->OnDrag(e);
      carousel->OnDrag(e);
      Frame();
    }
    scroll->OnEndDrag(e);
    carousel->OnEndDrag(e);
  }

  ScrollRect* scroll = nullptr;
  GameObject* prev = nullptr;
  GameObject* next = nullptr;
};

TEST_F(CarouselTest, PagesAreLaidOutToTheViewSize) {
  auto* c = Build<ScrollSnapRect>({});
  EXPECT_EQ(c->_pageCount, 5);
  EXPECT_TRUE(c->_horizontal);
  EXPECT_EQ(c->_fastSwipeThresholdMaxLimit, 300);
  // 5 pages x 300 = 1500 along the scrolling axis; the other axis gets 0.
  EXPECT_EQ(scroll->content->sizeDelta, glm::vec2(1500, 0));
  // Pages are centred on the content: the first lies at -1500 / 2 + 300 / 2 = -600, and each later
  // one 300 further on.
  const float placed[] = {-600, -300, 0, 300, 600};
  ASSERT_EQ(c->_pagePositions.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(PagePos(i), glm::vec2(placed[i], 0));
    // To show a page the container moves the opposite way, so its position is the page's own with
    // the sign turned.
    EXPECT_EQ(c->_pagePositions[static_cast<size_t>(i)], glm::vec2(-placed[i], 0));
  }
  EXPECT_EQ(ContainerPos(), glm::vec2(600, 0)) << "SetPage(startingPage 0) after the layout";
  EXPECT_FALSE(LogContains("Confusing setting"));
}

TEST_F(CarouselTest, VerticalLayoutAndTruncatedSizes) {
  CarouselSetup setup;
  setup.pages = 3;
  setup.viewSize = {200, 400.9f};
  setup.horizontal = false;
  setup.vertical = true;
  setup.startingPage = 2;
  auto* c = Build<ScrollSnapRectAuto>(setup);
  EXPECT_FALSE(c->_horizontal);
  // The height 400.9 is cut to 400 before it is used, and three such pages make the content 1200
  // high.
  EXPECT_EQ(c->_fastSwipeThresholdMaxLimit, 400);
  EXPECT_EQ(scroll->content->sizeDelta, glm::vec2(0, 1200));
  // Vertical pages run downwards from the top: page 0 at +400, page 2 at -400.
  EXPECT_EQ(PagePos(0), glm::vec2(0, 400));
  EXPECT_EQ(PagePos(2), glm::vec2(0, -400));
  EXPECT_EQ(ContainerPos(), glm::vec2(0, 400)) << "started on page 2";
  EXPECT_EQ(ScrollSnapRectAuto::_currentPage, 2);

  // Odd widths halve with truncation: 3 pages of 301 units.
  setup = {};
  setup.pages = 3;
  setup.viewSize = {301.7f, 100};
  Build<ScrollSnapRect>(setup);
  // 3 x 301 = 903, halved to 451; half a page is 150, so the first page lands at 150 - 451 = -301
  // and the middle one at 301 + 150 - 451 = 0.
  EXPECT_EQ(PagePos(0), glm::vec2(-301, 0));
  EXPECT_EQ(PagePos(1), glm::vec2(0, 0));
  EXPECT_EQ(PagePos(2), glm::vec2(301, 0));
}

TEST_F(CarouselTest, BothOrNeitherDirectionWarnsAndUsesHorizontal) {
  for (bool on : {true, false}) {
    CarouselSetup setup;
    // The two flags are made equal, first both on and then both off, and either way the layout
    // falls back to horizontal.
    setup.horizontal = setup.vertical = on;
    auto* c = Build<ScrollSnapRect>(setup);
    EXPECT_TRUE(c->_horizontal);
    EXPECT_TRUE(
        LogContains("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    Relaunch();
  }
}

TEST_F(CarouselTest, AGlideSnapsWithinHalfAUnitAndPageRequestsAreClamped) {
  CarouselSetup setup;
  setup.pages = 8;
  auto* c = Build<ScrollSnapRect>(setup);
  // A leftover speed is planted here so that the check after the glide can show that arriving
  // clears it.
  scroll->velocity = {5, 0};
  c->LerpToPage(9);
  EXPECT_EQ(ScrollSnapRect::_currentPage, 7) << "the page changes before the container arrives";
  EXPECT_TRUE(c->_lerp);
  // With eight pages the container starts at 1050 and page 7 lies at -1050. The first frame covers
  // a sixth of the 2100 units, 350, and ends near 700.
  const glm::vec2 start = ContainerPos(), target = c->_pagePositions[7];
  Frame();
  // One frame moves min(10 x 1/60, 1) of the remaining distance.
  EXPECT_NEAR(ContainerPos().x, start.x + (target.x - start.x) * (10.0f * kStep), 0.01f);
  int frames = 1;
  // Each frame leaves 5/6 of the distance, which by itself never reaches the target; the snap
  // within half a unit ends the glide after about 46 frames. The cap of 600 keeps a broken snap
  // from hanging the test.
  while (c->_lerp && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(ContainerPos(), target);
  EXPECT_EQ(scroll->velocity, glm::vec2(0));
  EXPECT_LT(frames, 120);

  // A request below the first page is raised to page 0, just as 9 was lowered to 7 above.
  c->SetPage(-3);
  EXPECT_EQ(ScrollSnapRect::_currentPage, 0);
  EXPECT_EQ(ContainerPos(), c->_pagePositions[0]);
  EXPECT_FALSE(c->_lerp) << "a jump does not glide";
}

TEST_F(CarouselTest, AFastShortSwipeTurnsOnePage) {
  auto* c = Build<ScrollSnapRect>({});
  // The container goes from 600 to about 450, the halfway point that a nearest-page search gives
  // to page 0, so reaching page 1 is the work of the swipe rule.
  Drag(c, -150, 0, 0.2);  // finger moves left: content moves left, d = 150
  EXPECT_EQ(ScrollSnapRect::_currentPage, 1);
  EXPECT_TRUE(LogContains("_currentPage : 0"));
  // One second is ample for the glide: from 150 units away it snaps after about 32 frames.
  Run(1.0);
  EXPECT_EQ(ContainerPos(), c->_pagePositions[1]);

  Drag(c, 150, 0, 0.2);  // and back
  EXPECT_EQ(ScrollSnapRect::_currentPage, 0);
}

TEST_F(CarouselTest, SlowOrLongDragsGlideToTheNearestPage) {
  struct Case {
    float travel;
    double seconds;
    int page;
  };
  // Starting from 600, these drags end at 460, 280, 510 and 40. The resting places are 600, 300
  // and 0 for pages 0 to 2, so the nearest pages are 0, 1, 0 and 2.
  const Case cases[] = {
      {-140, 0.5, 0},  // too slow
      {-320, 0.2, 1},  // at least a page long: not a swipe; nearest is page 1
      {-90, 0.1, 0},   // not past the distance threshold
      {-560, 0.2, 2},
  };
  for (const Case& k : cases) {
    auto* c = Build<ScrollSnapRect>({});
    Drag(c, k.travel, 0, k.seconds);
    EXPECT_EQ(ScrollSnapRect::_currentPage, k.page) << k.travel << " in " << k.seconds;
    Run(1.0);
    EXPECT_EQ(ContainerPos(), c->_pagePositions[static_cast<size_t>(k.page)]);
    // The next case has to begin on page 0 again, and the static page would otherwise outlive this
    // scene.
    Relaunch();
  }
  // Halfway between two pages the lower one is the nearest.
  auto* c = Build<ScrollSnapRect>({});
  // 450 is 150 away from both page 0 (600) and page 1 (300), and the tie stays with the page
  // looked at first. At 449 page 1 is closer, 149 against 151.
  scroll->content->anchoredPosition = {450, 0};
  EXPECT_EQ(c->GetNearestPage(), 0);
  scroll->content->anchoredPosition = {449, 0};
  EXPECT_EQ(c->GetNearestPage(), 1);
}

TEST_F(CarouselTest, AVerticalSwipeUpTurnsForward) {
  CarouselSetup setup;
  setup.horizontal = false;
  setup.vertical = true;
  auto* c = Build<ScrollSnapRectAuto>(setup);
  // The container moves from -800 to about -650, still nearest to page 0, so the swipe rule turns
  // the page. The drag is over before the automatic period of 1 s can turn it instead.
  Drag(c, 0, 150, 0.2);  // d = current y - start y
  EXPECT_EQ(ScrollSnapRectAuto::_currentPage, 1);
}

TEST_F(CarouselTest, ADragStopsARunningGlide) {
  auto* c = Build<ScrollSnapRect>({});
  c->LerpToPage(4);
  // One frame sets the container moving, so the drag interrupts a glide that is really under way.
  Frame();
  PointerEvent e;
  c->OnBeginDrag(e);
  EXPECT_FALSE(c->_lerp);
  const glm::vec2 held = ContainerPos();
  Frame();
  EXPECT_EQ(ContainerPos(), held);
}

TEST_F(CarouselTest, TheLevelCarouselGlidesPastFinishedCategoriesWhenItFirstRuns) {
  // The marks must be stored before Build, because the carousel reads them when it first runs.
  Keys::LevelDone(0, 9).Set("true");
  Keys::LevelDone(2, 9).Set("true");
  Keys::LevelDone(5, 8).Set("true");  // not the tenth level
  CarouselSetup setup;
  setup.pages = 8;
  auto* c = Build<ScrollSnapRect>(setup);
  EXPECT_TRUE(ScrollSnapRect::isStart);
  EXPECT_EQ(ScrollSnapRect::inst.get(), c);
  // The target is one past the highest finished category, 2 + 1 = 3. Category 1 is unfinished and
  // only two are finished, so neither the first gap nor the count would give 3.
  EXPECT_EQ(ScrollSnapRect::_currentPage, 3);
  Run(2.0);
  EXPECT_EQ(ContainerPos(), c->_pagePositions[3]);

  // The last category finished: clamped to the last page.
  Relaunch();
  // 7 + 1 = 8 would lie past the last of the eight pages.
  Keys::LevelDone(7, 9).Set("true");
  Build<ScrollSnapRect>(setup);
  EXPECT_EQ(ScrollSnapRect::_currentPage, 7);
}

TEST_F(CarouselTest, ButtonsFollowThePageAndTurnIt) {
  auto* c = Build<ScrollSnapRect>({});
  Frame();
  EXPECT_FALSE(prev->IsActiveSelf());
  EXPECT_TRUE(next->IsActiveSelf());
  next->GetComponent<Button>()->Click();
  EXPECT_EQ(ScrollSnapRect::_currentPage, 1);
  // A click changes the page at once, but the buttons are shown or hidden only in the next frame.
  Frame();
  EXPECT_TRUE(prev->IsActiveSelf());
  EXPECT_TRUE(next->IsActiveSelf());
  c->LerpToPage(4);
  Frame();
  EXPECT_FALSE(next->IsActiveSelf());
  EXPECT_TRUE(prev->IsActiveSelf()) << "the last page leaves the previous button as it is";
  prev->GetComponent<Button>()->Click();
  EXPECT_EQ(ScrollSnapRect::_currentPage, 3);

  // With one page, page 0 hides the previous button and leaves the next one in its scene state.
  Relaunch();
  CarouselSetup one;
  one.pages = 1;
  Build<ScrollSnapRect>(one);
  // The single page is both first and last. The rule for page 0 wins, so the next button is set by
  // hand to each state in turn to show that it is left alone.
  next->SetActive(true);
  Run(0.1);
  EXPECT_FALSE(prev->IsActiveSelf());
  EXPECT_TRUE(next->IsActiveSelf());
  next->SetActive(false);
  Run(0.1);
  EXPECT_FALSE(next->IsActiveSelf());
}

TEST_F(CarouselTest, DotsMarkThePageTheContainerIsNearest) {
  auto* c = Build<ScrollSnapRect>({});
  ASSERT_TRUE(c->_showPageSelection);
  ASSERT_EQ(c->_pageSelectionImages.size(), 5u);
  auto dot = [&](int i) { return c->_pageSelectionImages[static_cast<size_t>(i)].get(); };
  EXPECT_EQ(c->_previousPageSelectionIndex, 0);
  EXPECT_EQ(dot(0)->sprite, c->selectedPage);
  EXPECT_EQ(dot(0)->GetGameObject()->GetComponent<RectTransform>()->sizeDelta, glm::vec2(32, 32));
  // Build gives the dots images without a sprite, so null here means that the carousel has not
  // touched this dot yet.
  EXPECT_EQ(dot(1)->sprite, nullptr) << "unmarked dots keep their scene picture";

  c->LerpToPage(2);
  // On its way from 600 to 0 the container is nearest to page 1 for a while, so dot 1 is marked
  // and then unmarked, which gives it the unselected picture.
  Run(1.0);
  EXPECT_EQ(c->_previousPageSelectionIndex, 2);
  EXPECT_EQ(dot(2)->sprite, c->selectedPage);
  EXPECT_EQ(dot(0)->sprite, c->unselectedPage);
  EXPECT_EQ(dot(0)->GetGameObject()->GetComponent<RectTransform>()->sizeDelta, glm::vec2(20, 20));
  EXPECT_EQ(dot(1)->sprite, c->unselectedPage) << "passed on the way";

  // While dragging, the nearest page is marked from the second movement on.
  PointerEvent e;
  scroll->OnBeginDrag(e);
  c->OnBeginDrag(e);
  // Two movements of -150 take the container from 0 to -300, exactly the place of page 3.
  e.delta = {-150, 0};
  for (int k = 0; k < 2; ++k) {
    scroll->OnDrag(e);
    c->OnDrag(e);
  }
  EXPECT_EQ(c->_previousPageSelectionIndex, 3);
}

TEST_F(CarouselTest, DotsThatDoNotFitAreSwitchedOffWithAWarning) {
  CarouselSetup setup;
  // Four dots cannot stand for five pages, so none of them is used.
  setup.dots = 4;
  auto* c = Build<ScrollSnapRect>(setup);
  EXPECT_FALSE(c->_showPageSelection);
  EXPECT_TRUE(LogContains("Different count of pages and selection icons - will not show page selection"));
  c->LerpToPage(2);
  Run(1.0);
  EXPECT_EQ(ContainerPos(), c->_pagePositions[2]) << "the carousel works without them";

  Relaunch();
  setup = {};
  setup.dotPictures = false;
  // Remembering the log position first limits the search to lines written by this build: leaving
  // out the pictures switches the dots off without a message.
  const uint64_t before = Log::NextSequence();
  c = Build<ScrollSnapRect>(setup);
  EXPECT_FALSE(c->_showPageSelection);
  uint64_t next = 0;
  for (auto& line : Log::Since(before, &next)) EXPECT_EQ(line.find("selection"), std::string::npos) << line;

  // A dot without an image is collected as absent, with a warning; the others still mark.
  Relaunch();
  setup = {};
  setup.bareDot = 3;
  c = Build<ScrollSnapRect>(setup);
  ASSERT_TRUE(c->_showPageSelection);
  EXPECT_TRUE(LogContains("Page selection icon at position 3 is missing Image component"));
  // The empty slot stays in the list, so the dots after it keep the index of their page.
  EXPECT_FALSE(c->_pageSelectionImages[3]);
  c->LerpToPage(3);
  Run(1.0);
  // The index moves to 3 although no picture can show it, so the step to dot 4 also has to cope
  // with unmarking an absent image.
  EXPECT_EQ(c->_previousPageSelectionIndex, 3);
  c->LerpToPage(4);
  Run(1.0);
  EXPECT_EQ(c->_pageSelectionImages[4]->sprite, c->selectedPage);
}

TEST_F(CarouselTest, AutomaticTurningGoesToTheEndAndBack) {
  CarouselSetup setup;
  setup.pages = 4;
  setup.swipTime = 1.0f;
  auto* c = Build<ScrollSnapRectAuto>(setup);
  // Half a period of offset puts each later reading midway between two turns, so every further
  // second contains exactly one.
  Run(0.5);
  EXPECT_EQ(ScrollSnapRectAuto::_currentPage, 0);
  std::vector<int> pages;
  for (int k = 0; k < 7; ++k) {
    Run(1.0);
    pages.push_back(ScrollSnapRectAuto::_currentPage);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 2, 1, 0, 1}));

  // It keeps turning while the player drags it.
  PointerEvent e;
  c->OnBeginDrag(e);
  c->OnDrag(e);
  // The drag is left open on purpose, with no end notification, and the turn from page 1 to page 2
  // still comes.
  Run(1.0);
  EXPECT_EQ(ScrollSnapRectAuto::_currentPage, 2);
}

TEST_F(CarouselTest, AutomaticTurningWithoutAPeriodIsLogged) {
  CarouselSetup setup;
  setup.swipTime = 0;
  Build<ScrollSnapRectAuto>(setup);
  Run(3.0);
  EXPECT_TRUE(LogContains("SwipTime must be above 0 seconds"));
  EXPECT_EQ(ScrollSnapRectAuto::_currentPage, 0);
}

TEST_F(CarouselTest, ACarouselWithoutAScrollViewSwitchesItselfOffWithALogLine) {
  ScrollSnapRect* c = nullptr;
  // The scene is built by hand because Build would add a scroll view.
  LoadScene([&] {
    GameObject* view = GameObject::Create("View");
    view->AddComponent<RectTransform>();
    c = view->AddComponent<ScrollSnapRect>();
  });
  Run(0.1);
  EXPECT_TRUE(LogContains("Snapping carousel on 'View' needs a scroll view with a content rectangle"));
  EXPECT_FALSE(c->IsEnabled());
  // Page requests to a carousel that has switched itself off must neither fail nor change the
  // page.
  c->LerpToPage(2);
  c->NextScreen();
  Run(0.1);
  EXPECT_EQ(ScrollSnapRect::_currentPage, 0);
}

}  // namespace
