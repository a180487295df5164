/*
 * Works through one queue of wardrobe icons and doll portraits, taking each picture from the disk
 * cache or painting and saving it. The constructor fills the queue; the first Step opens the cache
 * folder and creates the painters, later ones continue from next_, and the last logs the totals.
 * Results go into process-wide sprites, so they outlast the baker.
 */
#include "wardrobe/icons/item_icon_baker.h"

#include <chrono>
#include <filesystem>

#include "art/doll_art_cache.h"
#include "platform/log/log.h"
#include "platform/web/picture_decoder.h"
#include "wardrobe/doll_selection_portraits.h"
#include "wardrobe/icons/icon_files.h"
#include "wardrobe/icons/item_icon_painter.h"
#include "wardrobe/item_icons.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bump when the way icons are framed or lit changes, so older cached pictures are remade.
constexpr uint64_t kIconStyleVersion = 2;  // 2: hair on a head

// Mixes the style version and the icon size into the content hash, so a change in any of the three
// leads to another folder name and the old pictures are no longer found.
uint64_t CacheKey(uint64_t contentHash) {
  uint64_t key = contentHash;
  for (uint64_t part : {kIconStyleVersion, static_cast<uint64_t>(kBakedIconPixels)}) {
    key ^= part + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  }
  return key;
}

void SetPixels(const SpritePtr& sprite, Picture picture) {
  sprite->pixels = std::make_shared<const Picture>(std::move(picture));
  ++sprite->version;
}

// The sprite reads its picture from the cache file when the interface first draws it.
void ReadWhenFirstDrawn(const SpritePtr& sprite, const std::string& path, int size) {
  // Everything is captured by value because the callback may run after the baker is gone. It takes
  // the sprite's name, not the sprite, which would otherwise own a callback that owns it.
  sprite->paint = [path, size, name = sprite->name]() -> std::shared_ptr<const Picture> {
    Picture read;
    std::string error;
    if (LoadIconPng(path, size, read, &error)) return std::make_shared<const Picture>(std::move(read));
    // Drawn again at the next launch.
    Log::Write("Item icon " + name + " shows nothing: its cached picture cannot be read (" + error + ")");
    std::error_code removeError;
    std::filesystem::remove(path, removeError);
    return nullptr;
  };
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// Queues the items category by category, then the portraits: with categories of 3 and 2 items and
// 4 dolls, total_ is 9 and the portraits sit at 5 to 8. An entry stores the position in
// kWardrobeCategories, later cast back to WardrobeCategory, so that array must keep the enum's
// order.
ItemIconBaker::ItemIconBaker(std::string cacheDir, PictureRenderer* renderer, CachedPictures cached)
    : cacheDir_(std::move(cacheDir)), renderer_(renderer), cached_(cached) {
  const ArtCatalogue& catalogue = DollArtCache::Shared().Catalogue();
  for (size_t c = 0; c < catalogue.categories.size(); ++c) {
    const int count = static_cast<int>(catalogue.Items(kWardrobeCategories[c]).size());
    for (int i = 0; i < count; ++i) items_.push_back({static_cast<int>(c), i});
  }
  for (size_t d = 0; d < catalogue.dolls.size(); ++d) items_.push_back({kPortrait, static_cast<int>(d)});
  total_ = items_.size();
}

// Defined here, where ItemIconPainter is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
ItemIconBaker::~ItemIconBaker() = default;

// Works the folder out afresh instead of using dir_, which stays empty until Begin, so it can be
// called before the first Step.
std::string ItemIconBaker::WardrobeRecordsPath() const {
  return cacheDir_ + "/" + IconCacheFolderName(CacheKey(DollArtCache::Shared().ContentHash())) +
         "/wardrobe_records.json";
}

// Checks only that the files exist, without decoding them, and stops at the first one missing.
// Portraits are skipped because they are painted from a doll's meshes, not from item art.
bool ItemIconBaker::NeedsItemArt() const {
  const std::string dir =
      cacheDir_ + "/" + IconCacheFolderName(CacheKey(DollArtCache::Shared().ContentHash()));
  std::error_code ec;
  for (const Item& item : items_) {
    if (item.category == kPortrait) continue;
    const auto category = static_cast<WardrobeCategory>(item.category);
    if (!std::filesystem::is_regular_file(dir + "/" + ItemIconSprite(category, item.index)->name + ".png",
                                          ec))
      return true;
  }
  return false;
}

// Runs once, from the first Step. Old folders are removed only after the current one exists; if it
// cannot be created, the bake goes on without reading or saving files. Without a renderer both
// painters stay null.
void ItemIconBaker::Begin() {
  begun_ = true;
  InitPictureDecoding();
  DollArtCache& art = DollArtCache::Shared();
  const std::string folder = IconCacheFolderName(CacheKey(art.ContentHash()));
  dir_ = cacheDir_ + "/" + folder;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  caching_ = !ec;
  if (!caching_)
    Log::Write("Item icons are not kept between launches: cannot create " + dir_ + ": " + ec.message());
  else
    RemoveStaleIconFolders(cacheDir_, folder);
  if (renderer_) {
    painter_ = std::make_unique<ItemIconPainter>(art, *renderer_, kBakedIconPixels);
    portraitPainter_ = std::make_unique<ItemIconPainter>(art, *renderer_, kDollPortraitSize);
  }
}

bool ItemIconBaker::Step(double budgetMs) {
  if (finished_) return true;
  const Clock::time_point start = Clock::now();
  if (!begun_) Begin();
  // The time is checked after each item, so even a budget of 0 bakes one, and a slow item can
  // overrun. With a budget of 6 and items of 4 ms, two are baked: 4 is below 6, 8 is not.
  do {
    if (next_ < total_) BakeOne();
  } while (next_ < total_ && MillisecondsSince(start) < budgetMs);
  elapsedMs_ += MillisecondsSince(start);
  if (next_ >= total_) Finish();
  return finished_;
}

void ItemIconBaker::BakeOne() {
  // Moves on before any work, so a failed item still counts as progress and is not tried again in
  // this bake.
  const Item item = items_[next_++];
  const bool portrait = item.category == kPortrait;
  const WardrobeCategory category = static_cast<WardrobeCategory>(item.category);
  SpritePtr sprite = portrait ? DollPortraitSprite(item.index) : ItemIconSprite(category, item.index);
  const int size = portrait ? kDollPortraitSize : kBakedIconPixels;
  const std::string path = dir_ + "/" + sprite->name + ".png";
  int& loaded = portrait ? portraitsLoaded_ : loaded_;
  Picture picture;
  // In this mode a file that exists counts as loaded without being opened; a damaged one is
  // noticed only when the sprite's callback reads it.
  if (caching_ && cached_ == CachedPictures::WhenFirstDrawn) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      ReadWhenFirstDrawn(sprite, path, size);
      ++loaded;
      return;
    }
  } else if (caching_ && LoadIconPng(path, size, picture, nullptr)) {
    SetPixels(sprite, std::move(picture));
    ++loaded;
    return;
  }
  std::string error;
  ItemIconPainter* painter = portrait ? portraitPainter_.get() : painter_.get();
  if (!painter) {
    if (!warnedNoRenderer_) Log::Write("Item icons cannot be drawn here: no picture renderer");
    warnedNoRenderer_ = true;
    ++failed_;
    return;
  }
  const bool painted = portrait
                           ? painter->PaintPortrait(DollArtCache::Shared().Doll(item.index), picture, &error)
                           : painter->Paint(category, item.index, picture, &error);
  if (!painted) {
    // A failure without a message concerns this item alone. One with a message drops both
    // painters, so later items can come only from the cache and the rest are counted as failed.
    if (!error.empty()) {
      Log::Write("Item icons cannot be drawn: " + error);
      // The renderer will not do better for the next one.
      painter_.reset();
      portraitPainter_.reset();
    }
    ++failed_;
    return;
  }
  // A failed save costs only the cached copy: the picture still goes to the sprite below.
  const bool kept = caching_ && SaveIconPng(path, picture, &error);
  if (caching_ && !kept) Log::Write("Item icon " + sprite->name + " not kept: " + error);
  ++(portrait ? portraitsRendered_ : rendered_);
  if (kept && cached_ == CachedPictures::WhenFirstDrawn) {
    // Read back (the same pixels) when first drawn, so a first launch holds no picture it has not shown.
    sprite->pixels.reset();
    ++sprite->version;  // a texture made from earlier pixels is made again
    ReadWhenFirstDrawn(sprite, path, size);
    return;
  }
  // Drops a callback that an earlier bake may have left, so the sprite no longer refers to a cache
  // file.
  sprite->paint = nullptr;
  SetPixels(sprite, std::move(picture));
}

// The time logged is the sum spent inside Step, not the frames between calls, and the missing
// count covers icons and portraits together.
void ItemIconBaker::Finish() {
  if (finished_) return;
  finished_ = true;
  const std::string fromCache = cached_ == CachedPictures::WhenFirstDrawn
                                    ? " found in the cache (read when first shown)"
                                    : " loaded from the cache";
  Log::Write("Item icons: " + std::to_string(rendered_) + " rendered, " + std::to_string(loaded_) +
             fromCache + (failed_ ? ", " + std::to_string(failed_) + " missing" : "") + " (" +
             std::to_string(static_cast<int>(elapsedMs_)) +
             " ms); doll portraits: " + std::to_string(portraitsRendered_) + " rendered, " +
             std::to_string(portraitsLoaded_) + fromCache);
}

void BakeItemIcons(const std::string& cacheDir, PictureRenderer* renderer) {
  ItemIconBaker baker(cacheDir, renderer);
  // The budget is in milliseconds, over eleven days, so in practice the first Step finishes the
  // queue.
  while (!baker.Step(1e9)) {
  }
}
