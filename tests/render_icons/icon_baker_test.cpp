// Baking the item icons on a real GL context (run under xvfb-run): every item's sprite gets a picture of
// its own that shows the item, the pictures are kept in the cache folder and a later bake loads them,
// damaged files are rendered again, and older cache folders are cleared away.
#include "wardrobe/icons/item_icon_baker.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/doll_art_cache.h"
#include "platform/backend/sdl/gl/gl_icon_renderer.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/world/gl_offscreen_context.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "wardrobe/doll_selection_portraits.h"
#include "wardrobe/icons/item_icon_painter.h"
#include "wardrobe/item_icons.h"

namespace fs = std::filesystem;

namespace {

struct Icon {
  WardrobeCategory category;
  SpritePtr sprite;
};

// Every item icon of the shipped catalogue, by category.
std::vector<Icon> AllIcons() {
  std::vector<Icon> out;
  const ArtCatalogue& catalogue = DollArtCache::Shared().Catalogue();
  for (size_t c = 0; c < catalogue.categories.size(); ++c)
    for (size_t i = 0; i < catalogue.categories[c].items.size(); ++i)
      out.push_back({kWardrobeCategories[c], ItemIconSprite(kWardrobeCategories[c], int(i))});
  return out;
}

double ChangedFraction(const Picture& a, const Picture& b, int threshold) {
  size_t changed = 0;
  for (size_t p = 0; p + 3 < a.rgba.size(); p += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[p + c]) - int(b.rgba[p + c])) > threshold) {
        ++changed;
        break;
      }
  return double(changed) / double(a.rgba.size() / 4);
}

// Spread of the brightness over the picture (0 for a flat one).
double BrightnessSpread(const Picture& p) {
  double sum = 0, squares = 0;
  const double n = double(p.rgba.size() / 4);
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const double y = (p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2]) / 3.0;
    sum += y;
    squares += y * y;
  }
  return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

bool LogSince(uint64_t since, const std::string& text) {
  uint64_t next = 0;
  for (const std::string& line : Log::Since(since, &next))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

double BakeMilliseconds(const std::string& dir) {
  const auto start = std::chrono::steady_clock::now();
  GlPictureRenderer renderer;
  BakeItemIcons(dir, &renderer);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class IconBakerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = std::make_unique<GlOffscreenContext>();
    std::string error;
    if (!context_->Open(&error)) skipReason_ = error;
  }
  static void TearDownTestSuite() { context_.reset(); }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    Settings::Reset();
    ASSERT_TRUE(DollArtCache::Shared().Error().empty()) << DollArtCache::Shared().Error();
    dir_ = testing::TempDir() + "/velvetine_icons_" + std::to_string(getpid());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The backdrop alone, as an icon with nothing drawn on it.
  static Picture Backdrop() {
    GlMeshRenderer renderer;
    GlIconRenderer icons;
    std::string error;
    EXPECT_TRUE(renderer.Initialize(&error) && icons.Create(kBakedIconPixels, &error)) << error;
    Picture blank;
    blank.width = blank.height = kBakedIconPixels;
    icons.Render(renderer, GlIconView{}, nullptr, blank.rgba);
    return blank;
  }

  static inline std::unique_ptr<GlOffscreenContext> context_;
  static inline std::string skipReason_;
  std::string dir_;
};

TEST_F(IconBakerTest, EveryItemGetsAPictureOfItsOwnAndTheCacheServesTheNextBake) {
  const std::vector<Icon> icons = AllIcons();
  ASSERT_GT(icons.size(), 90u);
  std::map<const Sprite*, uint64_t> versions;
  for (const Icon& icon : icons) versions[icon.sprite.get()] = icon.sprite->version;

  uint64_t logStart = Log::NextSequence();
  const double cold = BakeMilliseconds(dir_);
  EXPECT_TRUE(LogSince(logStart, "Item icons: " + std::to_string(icons.size()) + " rendered, 0 loaded"));

  const Picture blank = Backdrop();
  std::map<WardrobeCategory, std::vector<const Icon*>> byCategory;
  for (const Icon& icon : icons) {
    SCOPED_TRACE(icon.sprite->name);
    ASSERT_TRUE(icon.sprite->pixels);
    const Picture& p = *icon.sprite->pixels;
    ASSERT_EQ(p.width, kBakedIconPixels);
    ASSERT_EQ(p.height, kBakedIconPixels);
    ASSERT_EQ(p.rgba.size(), size_t(kBakedIconPixels) * kBakedIconPixels * 4);
    EXPECT_GT(icon.sprite->version, versions[icon.sprite.get()]) << "the renderer uploads it again";
    // Not blank: the item covers part of the backdrop (a thin chain only a little); a background is a
    // picture, not a flat fill.
    if (icon.category == WardrobeCategory::Bg)
      EXPECT_GT(BrightnessSpread(p), 8.0);
    else
      EXPECT_GT(ChangedFraction(p, blank, 24), 0.015);
    byCategory[icon.category].push_back(&icon);
  }
  // Within a category each icon tells its item apart from the others (a thin necklace covers little of
  // its icon, so count the pixels that differ rather than average the difference).
  for (auto& [category, list] : byCategory)
    for (size_t a = 0; a < list.size(); ++a)
      for (size_t b = a + 1; b < list.size(); ++b)
        EXPECT_GT(ChangedFraction(*list[a]->sprite->pixels, *list[b]->sprite->pixels, 24), 0.01)
            << list[a]->sprite->name << " and " << list[b]->sprite->name << " look alike";

  // One folder keyed by the content, one PNG per icon and per doll portrait.
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(dir_)) folders.push_back(e.path());
  ASSERT_EQ(folders.size(), 1u);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(folders[0])) files += e.path().extension() == ".png";
  EXPECT_EQ(files, icons.size() + DollArtCache::Shared().Catalogue().dolls.size());

  // The next launch loads them all: the very same pixels, no rendering.
  std::map<const Sprite*, std::vector<uint8_t>> first;
  for (const Icon& icon : icons) first[icon.sprite.get()] = icon.sprite->pixels->rgba;
  logStart = Log::NextSequence();
  const double cached = BakeMilliseconds(dir_);
  EXPECT_TRUE(LogSince(logStart, "Item icons: 0 rendered, " + std::to_string(icons.size()) + " loaded"));
  for (const Icon& icon : icons)
    EXPECT_EQ(icon.sprite->pixels->rgba, first[icon.sprite.get()]) << icon.sprite->name;
  EXPECT_LT(cached, cold);
  RecordProperty("cold_bake_ms", std::to_string(int(cold)));
  RecordProperty("cached_bake_ms", std::to_string(int(cached)));
  std::printf("icon bake: cold %.0f ms, from the cache %.0f ms (%zu icons)\n", cold, cached, icons.size());

  // A damaged file is rendered again (to the same picture); the rest still come from the cache.
  const fs::path damaged = folders[0] / (icons[3].sprite->name + ".png");
  std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "not a png";
  logStart = Log::NextSequence();
  {
    GlPictureRenderer renderer;
    BakeItemIcons(dir_, &renderer);
  }
  EXPECT_TRUE(LogSince(logStart, "Item icons: 1 rendered, " + std::to_string(icons.size() - 1) + " loaded"));
  EXPECT_EQ(icons[3].sprite->pixels->rgba, first[icons[3].sprite.get()]);
  EXPECT_GT(fs::file_size(damaged), 1000u);
}

// A launch whose pictures are all cached has nothing to wait for: the bake ends in its first step and each
// icon and doll portrait is read, as the same pixels, when the interface first draws it; a file damaged
// since is logged, shows nothing, and is removed so the next launch draws it again.
TEST_F(IconBakerTest, CachedPicturesAreReadWhenFirstDrawn) {
  {
    GlPictureRenderer renderer;
    BakeItemIcons(dir_, &renderer);
  }
  std::vector<SpritePtr> sprites;
  for (const Icon& icon : AllIcons()) sprites.push_back(icon.sprite);
  const size_t dolls = DollArtCache::Shared().Catalogue().dolls.size();
  ASSERT_GT(dolls, 1u);
  for (size_t d = 0; d < dolls; ++d) sprites.push_back(DollPortraitSprite(int(d)));
  std::map<const Sprite*, std::vector<uint8_t>> first;
  for (const SpritePtr& sprite : sprites) {
    ASSERT_TRUE(sprite->pixels) << sprite->name << " baked";
    first[sprite.get()] = sprite->pixels->rgba;
    sprite->pixels.reset();
  }
  const SpritePtr damaged = sprites[5];
  fs::path damagedFile;
  for (const auto& e : fs::recursive_directory_iterator(dir_))
    if (e.path().filename() == damaged->name + ".png") damagedFile = e.path();
  ASSERT_FALSE(damagedFile.empty());
  std::ofstream(damagedFile, std::ios::binary | std::ios::trunc) << "not a png";

  uint64_t logStart = Log::NextSequence();
  GlPictureRenderer renderer;
  ItemIconBaker baker(dir_, &renderer, CachedPictures::WhenFirstDrawn);
  EXPECT_TRUE(baker.Step(1000));
  EXPECT_TRUE(
      LogSince(logStart, "doll portraits: 0 rendered, " + std::to_string(dolls) + " found in the cache"));
  for (const SpritePtr& sprite : sprites) {
    SCOPED_TRACE(sprite->name);
    EXPECT_FALSE(sprite->pixels) << "nothing read before it is drawn";
    ASSERT_TRUE(sprite->paint);
    std::shared_ptr<const Picture> read = sprite->paint();
    if (sprite == damaged) {
      EXPECT_FALSE(read);
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rgba, first[sprite.get()]);
  }
  EXPECT_TRUE(LogSince(logStart, "Item icon " + damaged->name + " shows nothing"));
  EXPECT_FALSE(fs::exists(damagedFile));
}

TEST_F(IconBakerTest, OlderCacheFoldersAreClearedAndOtherFilesLeftAlone) {
  fs::create_directories(dir_ + "/0123456789abcdef");
  std::ofstream(dir_ + "/0123456789abcdef/Dress_0.png") << "old";
  fs::create_directories(dir_ + "/notes");
  GlPictureRenderer renderer;
  BakeItemIcons(dir_, &renderer);
  EXPECT_FALSE(fs::exists(dir_ + "/0123456789abcdef"));
  EXPECT_TRUE(fs::exists(dir_ + "/notes"));
}

TEST_F(IconBakerTest, WithoutAContextNothingIsDrawnAndTheReasonLogged) {
  SpritePtr sprite = ItemIconSprite(WardrobeCategory::Top, 0);
  const uint64_t version = sprite->version;
  const uint64_t logStart = Log::NextSequence();
  SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
  {
    GlPictureRenderer renderer;
    BakeItemIcons(dir_, &renderer);
  }
  context_->MakeCurrent();
  EXPECT_TRUE(LogSince(logStart, "Item icons cannot be drawn: no OpenGL context is current"));
  EXPECT_EQ(sprite->version, version);
}

// The game spreads the bake over its frames: a step with no time to spare still does one icon, so the
// bar moves every frame and the bake always ends; a later step picks up where the last one stopped.
TEST_F(IconBakerTest, StepsDoOneIconAtLeastAndEndAfterTheLast) {
  GlPictureRenderer renderer;
  ItemIconBaker baker(dir_, &renderer);
  ASSERT_GT(baker.Total(), 90u);
  EXPECT_EQ(baker.Progress(), 0.0f);
  size_t steps = 0;
  float last = 0;
  while (!baker.Step(0)) {
    ++steps;
    EXPECT_EQ(baker.Finished(), steps);
    EXPECT_GT(baker.Progress(), last);
    last = baker.Progress();
    ASSERT_LT(steps, baker.Total());
  }
  EXPECT_EQ(steps + 1, baker.Total());
  EXPECT_TRUE(baker.Done());
  EXPECT_EQ(baker.Progress(), 1.0f);
  EXPECT_TRUE(baker.Step(0)) << "a finished bake stays finished";
  EXPECT_TRUE(ItemIconSprite(WardrobeCategory::Shoes, 0)->pixels);
}

// Worn art may be on the GPU only (the world renderer let its streams go after uploading them): its
// picture is painted from the art made again, the same picture as from art that kept its streams.
TEST_F(IconBakerTest, ArtOnTheGpuOnlyIsMadeAgainForItsPicture) {
  DollArtCache& art = DollArtCache::Shared();
  GlPictureRenderer renderer;
  ItemIconPainter painter(art, renderer, kBakedIconPixels);
  struct Case {
    WardrobeCategory category;
    int index;
  };
  // Hair is shown on the first doll's head, whose body goes too.
  for (const Case& c : {Case{WardrobeCategory::Dress, 3}, Case{WardrobeCategory::Hair, 2},
                        Case{WardrobeCategory::Bg, 2}, Case{WardrobeCategory::Necklace, 1}}) {
    SCOPED_TRACE(ArtIconName(c.category, c.index));
    art.Hold(c.category, c.index);  // worn
    Picture kept, fromGpu;
    std::string error;
    ASSERT_TRUE(painter.Paint(c.category, c.index, kept, &error)) << error;
    ASSERT_TRUE(art.ItemMesh(c.category, c.index)->ReleaseStreams());
    art.Doll(0).body->ReleaseStreams();
    ASSERT_TRUE(painter.Paint(c.category, c.index, fromGpu, &error)) << error;
    EXPECT_TRUE(fromGpu.rgba == kept.rgba);
    art.LetGo(c.category, c.index);
  }
  const DollMeshes& doll = art.Doll(1);
  Picture kept, fromGpu;
  ASSERT_TRUE(painter.PaintPortrait(doll, kept));
  ASSERT_TRUE(doll.body->ReleaseStreams());
  ASSERT_TRUE(doll.defaultHair->ReleaseStreams());
  ASSERT_TRUE(painter.PaintPortrait(doll, fromGpu));
  EXPECT_TRUE(fromGpu.rgba == kept.rgba) << "her portrait";
}

TEST(CropSquareTest, TakesTheMiddleSquareAndAveragesItDown) {
  // A 2 x 4 picture (rows top to bottom): red, green, blue, white rows; the middle square is green over blue.
  const uint8_t rows[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  std::vector<uint8_t> rgba;
  for (const auto& row : rows)
    for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), row, row + 4);
  Picture one = CropSquare(2, 4, rgba.data(), 1);
  EXPECT_EQ(std::vector<uint8_t>(one.rgba.begin(), one.rgba.end()), (std::vector<uint8_t>{0, 128, 128, 255}));
  Picture two = CropSquare(2, 4, rgba.data(), 2);
  EXPECT_EQ(two.rgba[1], 255) << "top row green";
  EXPECT_EQ(two.rgba[2 * 2 * 4 - 2], 255) << "bottom row blue";
}

}  // namespace
