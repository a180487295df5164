// The SDL window for real (under Xvfb with Mesa): the 9:16 game area, pointer events mapped to the game's
// screen pixels, and the interface drawn into a screenshot that is read back pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/backend/sdl/game_viewport.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/sdl_pointer_input.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/web/fake_web.h"
#include "support/engine_fixture.h"
#include "support/window_shot.h"

namespace {
class SdlWindowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
    EventSystem::Reset();
    Device::Install(&device_);
    Web::Install(&web_);
    PlayerPrefs::Install(&prefs_);
  }
  void TearDown() override {
    PlayerPrefs::Install(nullptr);
    Web::Install(nullptr);
    Device::Install(nullptr);
    Input::Reset();
    EngineTest::TearDown();
    SDL_Quit();  // what the game's main does at exit; also releases SDL's system connections
  }

  static GameObject* Place(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->AddComponent<RectTransform>()->Place(center, size);
    return obj;
  }

  FakeDevice device_;
  FakeWeb web_;
  MemoryPreferences prefs_;
};

bool Near(SDL_Color c, SDL_Color want, int tolerance = 3) {
  return NearColor(c, want, tolerance);
}
bool Dark(SDL_Color c) {
  return c.r < 90 && c.g < 90 && c.b < 90;
}
SDL_Color Bytes(float r, float g, float b) {
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
  return {q(r), q(g), q(b), 255};
}
// A 4x4 blue sprite painted when first drawn, counting its paints under `name` in `paints`; each paint
// takes `sleepMs` longer.
SpritePtr CountedBlueSprite(std::map<std::string, int>& paints, const std::string& name, int sleepMs) {
  SpritePtr sprite = MakeSprite(name, 4, 4);
  sprite->paint = [&paints, name, sleepMs] {
    ++paints[name];
    // Not SDL_Delay(0) for a quick one: that gives the processor away, and on a loaded machine it can take
    // longer than a slow paint to come back.
    if (sleepMs > 0) SDL_Delay(static_cast<Uint32>(sleepMs));
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 4;
    for (int i = 0; i < 16; ++i) picture->rgba.insert(picture->rgba.end(), {30, 60, 220, 255});
    return std::shared_ptr<const Picture>(picture);
  };
  return sprite;
}

// A screenshot file of this test run's own (copies of the suite may run at once).
std::string ShotPath(const std::string& name) {
  return testing::TempDir() + "velvetine_sdl_window_" + name + "_test_" + std::to_string(getpid()) + ".png";
}

// The frames a window test draws, and those in which the window itself asked to be drawn: the tests share
// one X server, so another test's window opening or closing over this one uncovers it at any frame.
class DrawLog {
 public:
  explicit DrawLog(const int& frame) : frame_(frame) { SDL_AddEventWatch(&DrawLog::Watch, this); }
  ~DrawLog() { SDL_DelEventWatch(&DrawLog::Watch, this); }
  DrawLog(const DrawLog&) = delete;
  DrawLog& operator=(const DrawLog&) = delete;

  void Drawn() { drawn_.push_back(frame_ + 1); }  // `frame` counts the frames already shown
  // Frames in [from, to] drawn although the window did not ask for them.
  int DrawnUnasked(int from, int to) const {
    return int(std::count_if(drawn_.begin(), drawn_.end(),
                             [&](int f) { return f >= from && f <= to && !uncovered_.count(f); }));
  }
  int Drawn(int frame) const { return int(std::count(drawn_.begin(), drawn_.end(), frame)); }

 private:
  static int Watch(void* self, SDL_Event* e) {
    auto* log = static_cast<DrawLog*>(self);
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
         e->window.event == SDL_WINDOWEVENT_RESTORED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      // SDL takes events in at other calls than the frame's poll too: one taken in after the poll is
      // answered by the next frame.
      log->uncovered_.insert(log->frame_ + 1);
      log->uncovered_.insert(log->frame_ + 2);
    }
    return 0;
  }
  const int& frame_;
  std::vector<int> drawn_;
  std::set<int> uncovered_;
};

}  // namespace

TEST(GameViewportTest, LargestNineBySixteenAreaCentred) {
  struct Case {
    int w, h;
    GameViewport want;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},    {1080, 1920, {0, 0, 1080, 1920}},
      {1000, 960, {230, 0, 540, 960}},  // wider: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // taller: bars above and below
      {1280, 720, {437, 0, 405, 720}}, {0, 960, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GameViewport v = GameViewport::Fit(c.w, c.h);
    EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
  }
}

TEST(SdlPointerInputTest, MouseAndFingersBecomeGamePixelsFromTheLowerLeftEachTapOnce) {
  Input::Reset();
  SdlPointerInput pointer;
  // A high-DPI window: 540 x 1060 points, 1080 x 2120 pixels; the game area is 1080 x 1920 at (0, 100).
  SdlPointerInput::Geometry g{540, 1060, 1080, 2120, GameViewport::Fit(1080, 2120)};
  ASSERT_EQ(g.viewport.y, 100);

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;  // hovering: nothing
  e.motion.x = 10;
  pointer.Handle(e, g);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;  // pixel 540
  e.button.y = 530;  // pixel 1060 from the top: 1060 from the bottom, game y 960
  pointer.Handle(e, g);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;  // made up by SDL from a touch: skipped
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  pointer.Handle(e, g);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 9001;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.95f;  // pixel row 2014 from the top: 106 from the bottom, game y 6
  pointer.Handle(e, g);
  Input::BeginFrame();

  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_NEAR(Input::GetTouch(1).position.x, 540, 1e-3);
  EXPECT_NEAR(Input::GetTouch(1).position.y, 6, 1e-3);

  e = {};
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 9001;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.95f;
  pointer.Handle(e, g);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;
  e.button.y = 530;
  pointer.Handle(e, g);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::Reset();
}

TEST_F(SdlWindowTest, ScreenshotShowsTintFillLevelSpritePixelsScaleAndText) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const Color tint{0.2f, 0.6f, 1.0f, 1.0f};
  const Rect pictureRect{-400, 400, 400, 200};
  const Rect panelRect{-250, -400, 500, 200};
  const Rect spriteRect{200, 400, 200, 200};
  const Rect scaledRect{100, -900, 400, 400};
  const Rect roundRect{-500, -100, 300, 200};
  const Rect viewRect{100, -100, 200, 200};  // a scroll view whose content item sticks out to the right
  const SDL_Color pink{230, 90, 160, 255};
  const Rect paintedRect{-500, -700, 200, 200};
  int paints = 0;
  SpritePtr paintedSprite;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  {
    auto* img = Place("Picture", canvas, pictureRect.Center(), {400, 200})->AddComponent<Image>();
    img->color = tint;
    img->filled = true;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);

    Place("Panel", canvas, panelRect.Center(), {500, 200})->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label", canvas->FindChild("Panel"));
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "Hi";
    text->fontSize = 120;
    text->color = Color::Black();

    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 4;
    for (int i = 0; i < 16; ++i) picture->rgba.insert(picture->rgba.end(), {40, 200, 60, 255});
    auto* sprited = Place("Sprite", canvas, spriteRect.Center(), {200, 200})->AddComponent<Image>();
    sprited->sprite = MakeSprite("green", 4, 4, picture);

    GameObject* scaled = Place("Scaled", canvas, scaledRect.Center(), {400, 400});
    scaled->AddComponent<Image>()->color = Color::Black();
    scaled->GetTransform()->localScale = {0.5f, 0.5f, 1};  // 200 x 200 around its centre

    auto* round = Place("Round", canvas, roundRect.Center(), {300, 200})->AddComponent<Image>();
    round->sprite = MakeSprite("pill", 300, 200);
    round->sprite->cornerRadius = 60;
    round->color = Color::FromBytes(pink.r, pink.g, pink.b);

    // Art painted when first drawn: once, however many frames show it (its pixels dropped once they are
    // in the texture, its shape still kept); a hidden one is never painted.
    auto lazy = [&paints](const char* name) {
      SpritePtr sprite = MakeSprite(name, 4, 2);
      sprite->paint = [&paints] {
        ++paints;
        auto blue = std::make_shared<Picture>();
        blue->width = 4;
        blue->height = 2;
        for (int i = 0; i < 8; ++i) blue->rgba.insert(blue->rgba.end(), {30, 60, 220, 255});
        return std::shared_ptr<const Picture>(blue);
      };
      return sprite;
    };
    auto* painted = Place("Painted", canvas, paintedRect.Center(), {200, 200})->AddComponent<Image>();
    painted->sprite = lazy("blue");
    painted->preserveAspect = true;
    paintedSprite = painted->sprite;
    GameObject* hidden = Place("Hidden", canvas, {0, 800}, {100, 100});
    hidden->AddComponent<Image>()->sprite = lazy("never");
    hidden->SetActive(false);

    GameObject* view = Place("View", canvas, viewRect.Center(), {200, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Place("Content", view, {0, 0}, {200, 200});
    scroll->content = content->GetComponent<RectTransform>();
    Place("Item", content, {100, 0}, {200, 100})->AddComponent<Image>()->color =
        Color::FromBytes(pink.r, pink.g, pink.b);
  }

  std::string path = ShotPath("tint");
  std::remove(path.c_str());
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 3;
  int worldCalls = 0;
  options.drawWorld = [&](int w, int h) {
    ++worldCalls;
    EXPECT_EQ(w * 16, h * 9);
  };
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(worldCalls, 3);

  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  EXPECT_EQ(shot.Width() * 16, shot.Height() * 9);
  const SDL_Color background = shot.AtCanvas({-520, -940});
  const SDL_Color tintBytes = Bytes(tint.r, tint.g, tint.b);
  EXPECT_FALSE(Near(background, tintBytes));

  // The picture: the tint in its left half, the background in its right half.
  glm::ivec4 pic = shot.PixelsOf(pictureRect, 3);
  int middle = (pic.x + pic.z) / 2;
  for (int y = pic.y; y < pic.w; y += 7) {
    for (int x = pic.x; x < middle - 3; x += 7)
      ASSERT_TRUE(Near(shot.At(x, y), tintBytes)) << x << "," << y << " " << ColorText(shot.At(x, y));
    for (int x = middle + 3; x < pic.z; x += 7)
      ASSERT_TRUE(Near(shot.At(x, y), background)) << x << "," << y << " " << ColorText(shot.At(x, y));
  }

  // The label: dark pixels inside its rectangle and none anywhere outside it (the rest has no dark colour
  // but the scaled square, which is checked on its own).
  glm::ivec4 panel = shot.PixelsOf(panelRect, 0);
  glm::ivec4 square = shot.PixelsOf(scaledRect, 0);
  int darkInside = 0, darkOutside = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      if (!Dark(shot.At(x, y))) continue;
      bool inPanel = x >= panel.x && x < panel.z && y >= panel.y && y < panel.w;
      bool inSquare = x >= square.x && x < square.z && y >= square.y && y < square.w;
      if (inPanel)
        ++darkInside;
      else if (!inSquare)
        ++darkOutside;
    }
  EXPECT_GT(darkInside, 100);
  EXPECT_EQ(darkOutside, 0);
  EXPECT_TRUE(Near(shot.AtCanvas({-240, -310}), {255, 255, 255, 255}));  // the panel's own white corner

  // Sprite pixels as a texture.
  EXPECT_TRUE(Near(shot.AtCanvas(spriteRect.Center()), {40, 200, 60, 255}))
      << ColorText(shot.AtCanvas(spriteRect.Center()));
  EXPECT_TRUE(Near(shot.AtCanvas(paintedRect.Center()), {30, 60, 220, 255}))
      << ColorText(shot.AtCanvas(paintedRect.Center()));
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(paintedSprite->pixels) << "dropped once uploaded";
  EXPECT_TRUE(paintedSprite->paint) << "kept, to paint again should the texture be lost";
  // Twice as wide as tall in every frame, also after its pixels went: a 200 x 100 band in its square.
  for (float dy : {-80.0f, 80.0f})
    EXPECT_FALSE(Near(shot.AtCanvas(paintedRect.Center() + glm::vec2(0, dy)), {30, 60, 220, 255})) << dy;
  // Scaled to half around its centre: black in the middle, background near its laid-out corners.
  EXPECT_TRUE(Dark(shot.AtCanvas(scaledRect.Center())));
  EXPECT_TRUE(Dark(shot.AtCanvas(scaledRect.Center() + glm::vec2(90, 90))));
  EXPECT_TRUE(Near(shot.AtCanvas({scaledRect.x + 20, scaledRect.y + 20}), background));
  EXPECT_TRUE(Near(shot.AtCanvas({scaledRect.x + 380, scaledRect.y + 380}), background));

  // A sprite without pixels is a rounded rectangle in its tint.
  EXPECT_TRUE(Near(shot.AtCanvas(roundRect.Center()), pink));
  EXPECT_TRUE(Near(shot.AtCanvas({roundRect.x + 150, roundRect.y + 4}), pink));      // middle of an edge
  EXPECT_TRUE(Near(shot.AtCanvas({roundRect.x + 6, roundRect.y + 6}), background));  // cut corner
  EXPECT_TRUE(Near(shot.AtCanvas({roundRect.x + 294, roundRect.y + 194}), background));
  // Scroll view content shows only inside the view.
  EXPECT_TRUE(Near(shot.AtCanvas({viewRect.x + 190, viewRect.y + 100}), pink));
  EXPECT_TRUE(Near(shot.AtCanvas({viewRect.x + 220, viewRect.y + 100}), background));
}

// Pictures, plain shapes and cut shapes are drawn by different programs, yet they stack in the order of
// the tree: each one covers the one laid out before it where they overlap.
TEST_F(SdlWindowTest, PicturesAndShapesOfEveryKindStackInTreeOrder) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto solid = [](const char* name, SDL_Color c) {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 2;
    for (int i = 0; i < 4; ++i) picture->rgba.insert(picture->rgba.end(), {c.r, c.g, c.b, 255});
    return MakeSprite(name, 2, 2, picture);
  };
  const SDL_Color green{40, 200, 60, 255}, red{220, 40, 40, 255}, blue{30, 60, 220, 255},
      gold{240, 200, 40, 255};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // Left to right, each 200 wide and starting 100 after the one before: picture, shape, cut shape, picture.
  Place("Green", canvas, {-250, 0}, {200, 200})->AddComponent<Image>()->sprite = solid("green", green);
  auto* shape = Place("Red", canvas, {-150, 0}, {200, 200})->AddComponent<Image>();
  shape->color = Color::FromBytes(red.r, red.g, red.b);
  auto* cut = Place("Gold", canvas, {-50, 0}, {200, 200})->AddComponent<Image>();
  cut->color = Color::FromBytes(gold.r, gold.g, gold.b);
  cut->filled = true;
  cut->fillMethod = Image::FillMethod::Vertical;
  cut->SetFillAmount(1.0f);
  Place("Blue", canvas, {50, 0}, {200, 200})->AddComponent<Image>()->sprite = solid("blue", blue);

  std::string path = ShotPath("order");
  std::remove(path.c_str());
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 2;
  ASSERT_EQ(RunWindowed(options), 0);
  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  const struct {
    float x;
    SDL_Color want;
  } points[] = {{-300, green}, {-170, red}, {-70, gold}, {30, blue}, {130, blue}};
  for (const auto& p : points)
    EXPECT_TRUE(Near(shot.AtCanvas({p.x, 0}), p.want)) << p.x << " " << ColorText(shot.AtCanvas({p.x, 0}));
}

// Opaque full-width bands that together reach from the top of the game area to its bottom (a screen below
// the banner's strip, and the banner) hide the world as one full-screen panel does; with a gap between
// them the world shows through and is drawn.
TEST_F(SdlWindowTest, TheWorldUnderOpaqueBandsCoveringTheGameAreaIsNotDrawn) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Place("Strip", canvas, {0, 880}, {1080, 160})->AddComponent<Image>();
  GameObject* screen = Place("Screen", canvas, {0, -80}, {1080, 1760});
  screen->AddComponent<Image>();
  int worldCalls = 0;
  WindowOptions options;
  options.frames = 3;
  options.drawWorld = [&](int, int) { ++worldCalls; };
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(worldCalls, 0);

  screen->GetComponent<RectTransform>()->Place({0, -100}, {1080, 1720});  // a strip of world shows
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(worldCalls, 3);
}

// A screen where nothing moves presents its last frame again: over a still stretch nothing is drawn. What
// changes is drawn in the very frame it changes (moving content, or a tap that turns a button pink): no
// frame after input shows the picture from before it.
TEST_F(SdlWindowTest, AStillScreenIsNotDrawnAgainAndAChangeOrATapIsDrawnInItsOwnFrame) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* buttonObj = Place("Button", canvas, {0, 0}, {300, 300});
  auto* image = buttonObj->AddComponent<Image>();
  image->color = Color::White();
  int frame = 0, clickFrame = 0;
  buttonObj->AddComponent<Button>()->AddListener([&] {
    image->color = Color::FromBytes(243, 81, 172);
    clickFrame = frame + 1;  // the frame being stepped (`frame` counts the frames already shown)
  });
  uint64_t worldVersion = 0;
  DrawLog log(frame);
  WindowOptions options;
  options.frames = 60;
  options.drawWorld = [&](int, int) { log.Drawn(); };
  options.worldSignature = [&](int, int) { return worldVersion; };
  options.afterFrame = [&] {
    ++frame;
    if (frame == 20) ++worldVersion;  // something moves once
    if (frame == 40) {
      // A click in the middle of the window, the button's centre (540 x 960 points, no high DPI here).
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 270;
      e.button.y = 480;
      SDL_PushEvent(&e);
      e.type = SDL_MOUSEBUTTONUP;
      SDL_PushEvent(&e);
    }
    return true;
  };
  ASSERT_EQ(RunWindowed(options), 0);

  // The first frame, those the window asks for (being shown, or uncovered), then only the two changes.
  EXPECT_EQ(log.DrawnUnasked(2, 20), 0) << "a still screen was drawn again";
  EXPECT_EQ(log.Drawn(21), 1) << "moving content was not drawn in the frame it moved";
  EXPECT_EQ(log.DrawnUnasked(22, 40), 0);
  ASSERT_GT(clickFrame, 40) << "the tap was not seen";
  EXPECT_EQ(log.Drawn(clickFrame), 1) << "the tap's frame showed the picture from before it";
  EXPECT_EQ(log.DrawnUnasked(clickFrame + 1, 60), 0);
}

// The frame that loads a scene keeps the last picture (the game's scenes open on the look of the one they
// replace); the next frame draws the new scene.
TEST_F(SdlWindowTest, TheFrameThatLoadsASceneIsNotDrawnAndTheNextOneIs) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto scene = [](Color color) {
    return [color] {
      GameObject* canvas = GameObject::Create("Canvas");
      canvas->AddComponent<Canvas>();
      Place("Panel", canvas, {0, 0}, {300, 300})->AddComponent<Image>()->color = color;
    };
  };
  Engine::Get().SetScenes(
      {{"first", scene(Color::White())}, {"second", scene(Color::FromBytes(243, 81, 172))}});
  Engine::Get().LoadSceneNow(0);
  int frame = 0;
  DrawLog log(frame);
  WindowOptions options;
  options.frames = 20;
  options.drawWorld = [&](int, int) { log.Drawn(); };
  options.worldSignature = [](int, int) { return uint64_t{7}; };
  options.afterFrame = [&] {
    if (++frame == 10) Engine::Get().LoadScene(1);  // loaded at the end of frame 11's updates
    return true;
  };
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(log.DrawnUnasked(11, 11), 0) << "the loading frame was drawn";
  EXPECT_EQ(log.Drawn(12), 1) << "the new scene was not drawn next";
  EXPECT_EQ(log.DrawnUnasked(13, 20), 0);
}

// A picture that shows nowhere (a carousel's page off to the side, a drawer item scrolled out of its view,
// a picture off the game area) is neither painted nor uploaded; one that shows even in part, or that a turn
// brings into view, is painted and drawn. Scrolled into view, a skipped one is painted then.
TEST_F(SdlWindowTest, PicturesThatShowNowhereAreNotPaintedUntilTheyShow) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const SDL_Color blue{30, 60, 220, 255};
  std::map<std::string, int> paints;
  auto lazy = [&paints](const std::string& name) { return CountedBlueSprite(paints, name, 0); };
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  // A 400 x 200 view at the centre; its content holds a page inside, one half out, one wholly to the right.
  GameObject* view = Place("View", canvas, {0, 0}, {400, 200});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Place("Content", view, {0, 0}, {400, 200});
  scroll->content = content->GetComponent<RectTransform>();
  Place("Inside", content, {-100, 0}, {100, 100})->AddComponent<Image>()->sprite = lazy("inside");
  Place("HalfOut", content, {200, 0}, {100, 100})->AddComponent<Image>()->sprite = lazy("halfOut");
  Place("Beyond", content, {500, 0}, {100, 100})->AddComponent<Image>()->sprite = lazy("beyond");
  // Off the game area (1080 x 1920 units), and a bar laid out off it that a quarter turn brings back in.
  Place("OffArea", canvas, {800, 0}, {100, 100})->AddComponent<Image>()->sprite = lazy("offArea");
  GameObject* turned = Place("Turned", canvas, {-300, 700}, {1200, 60});
  turned->AddComponent<Image>()->sprite = lazy("turned");
  turned->GetTransform()->SetLocalEulerAngles({0, 0, 90});

  std::string path = ShotPath("cull");
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 2;
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(paints["inside"], 1);
  EXPECT_EQ(paints["halfOut"], 1);
  EXPECT_EQ(paints["turned"], 1);
  EXPECT_EQ(paints["beyond"], 0);
  EXPECT_EQ(paints["offArea"], 0);
  {
    WindowShot shot(path);
    ASSERT_TRUE(shot.Ok()) << IMG_GetError();
    EXPECT_TRUE(Near(shot.AtCanvas({-100, 0}), blue));
    EXPECT_TRUE(Near(shot.AtCanvas({180, 0}), blue)) << "the part of a half-hidden page inside the view";
    EXPECT_FALSE(Near(shot.AtCanvas({220, 0}), blue));
    EXPECT_TRUE(Near(shot.AtCanvas({-300, 300}), blue)) << "the turned bar, upright across the area";
  }

  // The page beyond moved into the view (and the inside one out of it): it is painted now.
  content->FindChild("Beyond")->GetComponent<RectTransform>()->Place({100, 0}, {100, 100});
  content->FindChild("Inside")->GetComponent<RectTransform>()->Place({-500, 0}, {100, 100});
  paints.clear();
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(paints["beyond"], 1);
  EXPECT_EQ(paints["inside"], 0);
  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  EXPECT_TRUE(Near(shot.AtCanvas({100, 0}), blue));
}

// A picture not drawn for a while gives its texture back when it is cheap to make again, and is painted
// again when it shows once more; one that takes long to paint keeps its texture.
TEST_F(SdlWindowTest, APictureHiddenForAWhileIsPaintedAgainUnlessItIsSlowToPaint) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::map<std::string, int> paints;
  auto lazy = [&paints](const std::string& name, int sleepMs) {
    return CountedBlueSprite(paints, name, sleepMs);
  };
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* quick = Place("Quick", canvas, {-200, 0}, {200, 200});
  quick->AddComponent<Image>()->sprite = lazy("quick", 0);
  GameObject* slow = Place("Slow", canvas, {200, 0}, {200, 200});
  slow->AddComponent<Image>()->sprite = lazy("slow", 30);
  // Frame 10: both hidden (a screen left); frame 200: shown again, and on screen at the last frame.
  int frame = 0;
  std::string path = ShotPath("evict");
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 210;
  options.afterFrame = [&] {
    ++frame;
    if (frame == 10 || frame == 200) {
      quick->SetActive(frame == 200);
      slow->SetActive(frame == 200);
    }
    return true;
  };
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(paints["quick"], 2);
  EXPECT_EQ(paints["slow"], 1);
  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  EXPECT_TRUE(Near(shot.AtCanvas({-200, 0}), {30, 60, 220, 255}));
  EXPECT_TRUE(Near(shot.AtCanvas({200, 0}), {30, 60, 220, 255}));
}

// A picture first drawn small keeps only the small levels it samples; drawn large later it is made again
// from all of them, so it shows its fine detail, however its pixels came (kept, or painted and dropped).
// Shown small again it keeps the large levels: growing once more makes nothing.
TEST_F(SdlWindowTest, APictureDrawnSmallThenLargeIsMadeAgainFromItsFinerLevels) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // Black and white stripes 4 texels wide: grey at an eighth of its size, crisp stripes at five times it.
  auto stripes = [] {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 64;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint8_t v = (x / 4) % 2 ? 255 : 0;
        picture->rgba.insert(picture->rgba.end(), {v, v, v, 255});
      }
    return std::shared_ptr<const Picture>(picture);
  };
  int paints = 0;
  SpritePtr painted = MakeSprite("paintedStripes", 64, 64);
  painted->paint = [&] {
    ++paints;
    return stripes();
  };
  SpritePtr kept = MakeSprite("keptStripes", 64, 64, stripes());
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const glm::vec2 small{16, 16}, large{640, 640};
  const glm::vec2 keptAt{0, 420}, paintedAt{0, -420};
  RectTransform* keptRect = Place("Kept", canvas, keptAt, small)->GetComponent<RectTransform>();
  keptRect->GetGameObject()->AddComponent<Image>()->sprite = kept;
  RectTransform* paintedRect = Place("Painted", canvas, paintedAt, small)->GetComponent<RectTransform>();
  paintedRect->GetGameObject()->AddComponent<Image>()->sprite = painted;
  // The same sprite twice in every frame, small before large: the large one is made in the frame that
  // first lays the small one out.
  const glm::vec2 twiceSmallAt{-400, 0}, twiceLargeAt{200, 0};
  SpritePtr twice = MakeSprite("twiceStripes", 64, 64, stripes());
  Place("TwiceSmall", canvas, twiceSmallAt, small)->AddComponent<Image>()->sprite = twice;
  Place("TwiceLarge", canvas, twiceLargeAt, {300, 300})->AddComponent<Image>()->sprite = twice;

  // Frames 1-4 small, 5-8 large, 9-12 small, 13-16 large again.
  int frame = 0;
  std::string path = ShotPath("levels");
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 16;
  options.afterFrame = [&] {
    ++frame;
    if (frame % 4 == 0) {
      const glm::vec2 size = (frame / 4) % 2 ? large : small;
      keptRect->Place(keptAt, size);
      paintedRect->Place(paintedAt, size);
    }
    return true;
  };
  ASSERT_EQ(RunWindowed(options), 0);
  EXPECT_EQ(paints, 2) << "painted once small, once more for the large draw, and no more";
  EXPECT_FALSE(painted->pixels) << "dropped again once uploaded";

  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  // Across the middle row of a picture: how many pixels are near black and near white.
  auto blackAndWhite = [&](glm::vec2 center, float width) {
    int black = 0, white = 0;
    for (float x = center.x - width * 0.45f; x < center.x + width * 0.45f; x += 2) {
      const SDL_Color c = shot.AtCanvas({x, center.y});
      black += c.r < 40 && c.g < 40 && c.b < 40;
      white += c.r > 215 && c.g > 215 && c.b > 215;
    }
    return std::pair{black, white};
  };
  for (auto [name, center, width] : {std::tuple{"kept", keptAt, large.x},
                                     {"painted", paintedAt, large.x},
                                     {"twice, large", twiceLargeAt, 300.0f}}) {
    auto [black, white] = blackAndWhite(center, width);
    EXPECT_GT(black, 10) << name << ": stripes blurred to grey";
    EXPECT_GT(white, 10) << name << ": stripes blurred to grey";
  }
  const SDL_Color grey = shot.AtCanvas(twiceSmallAt);
  EXPECT_TRUE(Near(grey, {128, 128, 128, 255}, 40)) << "twice, small: " << ColorText(grey);
}

// Pictures of white or of greys keep fewer channels in their textures, and still blend over what is under
// them as their four channels would: the colour of each, half or more transparent, over the background.
TEST_F(SdlWindowTest, WhiteAndGreyPicturesBlendAsTheirFourChannelsWould) {
  if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
  struct Case {
    const char* what;
    uint8_t r, g, b, a;
    glm::vec2 at;
  } const cases[] = {
      {"white, half covered", 255, 255, 255, 128, {-300, 300}},
      {"grey", 100, 100, 100, 200, {300, 300}},
      {"colour", 240, 81, 140, 90, {-300, -300}},
  };
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (const Case& c : cases) {
    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = 8;
    for (int i = 0; i < 64; ++i) picture->rgba.insert(picture->rgba.end(), {c.r, c.g, c.b, c.a});
    Place(c.what, canvas, c.at, {200, 200})->AddComponent<Image>()->sprite =
        MakeSprite(c.what, 8, 8, picture);
  }
  std::string path = ShotPath("channels");
  WindowOptions options;
  options.screenshotPath = path;
  options.frames = 2;
  ASSERT_EQ(RunWindowed(options), 0);
  WindowShot shot(path);
  ASSERT_TRUE(shot.Ok()) << IMG_GetError();
  const SDL_Color background = shot.AtCanvas({0, 0});
  for (const Case& c : cases) {
    auto over = [&](uint8_t channel, uint8_t under) {
      return static_cast<uint8_t>(std::lround(channel * c.a / 255.0 + under * (1 - c.a / 255.0)));
    };
    const SDL_Color want{over(c.r, background.r), over(c.g, background.g), over(c.b, background.b), 255};
    const SDL_Color got = shot.AtCanvas(c.at);
    EXPECT_TRUE(Near(got, want, 2)) << c.what << ": " << ColorText(got) << " instead of " << ColorText(want);
  }
}
