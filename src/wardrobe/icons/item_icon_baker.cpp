#include "wardrobe/icons/item_icon_baker.h"

#include <chrono>
#include <filesystem>

#include "art/doll_art_cache.h"
#include "platform/log/log.h"
#include "platform/web/picture_decoder.h"
#include "wardrobe/icons/icon_files.h"
#include "wardrobe/icons/item_icon_painter.h"
#include "wardrobe/item_icons.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bump when the way icons are framed or lit changes, so older cached pictures are remade.
constexpr uint64_t kIconStyleVersion = 2;  // 2: hair on a head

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

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

ItemIconBaker::ItemIconBaker(std::string cacheDir, PictureRenderer* renderer)
    : cacheDir_(std::move(cacheDir)), renderer_(renderer) {
  const ArtCatalogue& catalogue = DollArtCache::Shared().Catalogue();
  for (size_t c = 0; c < catalogue.categories.size(); ++c) {
    const int count = static_cast<int>(catalogue.Items(kWardrobeCategories[c]).size());
    for (int i = 0; i < count; ++i) items_.push_back({static_cast<int>(c), i});
  }
  total_ = items_.size();
}

ItemIconBaker::~ItemIconBaker() = default;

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
  if (renderer_) painter_ = std::make_unique<ItemIconPainter>(art, *renderer_, kBakedIconPixels);
}

bool ItemIconBaker::Step(double budgetMs) {
  if (finished_) return true;
  const Clock::time_point start = Clock::now();
  if (!begun_) Begin();
  do {
    if (next_ < total_) BakeOne();
  } while (next_ < total_ && MillisecondsSince(start) < budgetMs);
  elapsedMs_ += MillisecondsSince(start);
  if (next_ >= total_) Finish();
  return finished_;
}

void ItemIconBaker::BakeOne() {
  const Item item = items_[next_++];
  const WardrobeCategory category = static_cast<WardrobeCategory>(item.category);
  SpritePtr sprite = ItemIconSprite(static_cast<WardrobeCategory>(item.category), item.index);
  const std::string path = dir_ + "/" + sprite->name + ".png";
  Picture picture;
  if (caching_ && LoadIconPng(path, kBakedIconPixels, picture, nullptr)) {
    SetPixels(sprite, std::move(picture));
    ++loaded_;
    return;
  }
  std::string error;
  if (!painter_) {
    if (!warnedNoRenderer_) Log::Write("Item icons cannot be drawn here: no picture renderer");
    warnedNoRenderer_ = true;
    ++failed_;
    return;
  }
  if (!painter_->Paint(category, item.index, picture, &error)) {
    if (!error.empty()) {
      Log::Write("Item icons cannot be drawn: " + error);
      painter_.reset();  // the renderer will not do better for the next one
    }
    ++failed_;
    return;
  }
  if (caching_ && !SaveIconPng(path, picture, &error))
    Log::Write("Item icon " + sprite->name + " not kept: " + error);
  SetPixels(sprite, std::move(picture));
  ++rendered_;
}

void ItemIconBaker::Finish() {
  if (finished_) return;
  finished_ = true;
  Log::Write("Item icons: " + std::to_string(rendered_) + " rendered, " + std::to_string(loaded_) +
             " loaded from the cache" + (failed_ ? ", " + std::to_string(failed_) + " missing" : "") + " (" +
             std::to_string(static_cast<int>(elapsedMs_)) + " ms)");
}

void BakeItemIcons(const std::string& cacheDir, PictureRenderer* renderer) {
  ItemIconBaker baker(cacheDir, renderer);
  while (!baker.Step(1e9)) {
  }
}
