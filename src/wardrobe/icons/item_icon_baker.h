// Bakes the pictures of the wardrobe's item icons (the process-wide sprites of wardrobe/item_icons.h): each
// garment and accessory drawn alone on a soft backdrop by the backend's picture renderer, each background
// scaled down from its picture; and the doll choice's portraits of the dolls. The pictures are kept as PNG
// files in a cache folder under a hash of the catalogue's text and the art's version, so later launches
// load them instead of drawing, either at once or (CachedPictures::WhenFirstDrawn) only when the interface
// first draws them, so a launch whose pictures are all cached has nothing to wait for.
//
// The work comes in steps of about a given time, so the game can spread it over its frames and show how
// far it is; BakeItemIcons does it all at once. Main thread only (the renderer draws with the window's GL
// context). Problems (an unwritable folder, a damaged file, a renderer that cannot draw) are logged;
// icons that cannot be drawn keep their old pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/picture_renderer.h"

// Side of a baked icon picture in pixels.
inline constexpr int kBakedIconPixels = 192;

class ItemIconPainter;

// When a picture found in the cache is read: during the bake, or by the renderer when it first draws it.
enum class CachedPictures { Now, WhenFirstDrawn };

class ItemIconBaker {
 public:
  // `renderer` may be null: icons found in the cache are still loaded, the others are left as they are.
  ItemIconBaker(std::string cacheDir, PictureRenderer* renderer, CachedPictures cached = CachedPictures::Now);
  ~ItemIconBaker();
  ItemIconBaker(const ItemIconBaker&) = delete;
  ItemIconBaker& operator=(const ItemIconBaker&) = delete;

  // Loads or draws icons until about `budgetMs` have passed (at least one icon per call); true once every
  // icon is done, when the summary has been logged.
  bool Step(double budgetMs);
  bool Done() const { return next_ >= total_; }
  // True when some item icon is not in the cache, so the bake will draw it from the item's art.
  bool NeedsItemArt() const;
  // The file of what the dress-up scene is built from, kept beside the icons of the same art.
  std::string WardrobeRecordsPath() const;
  // Icons done so far, of all of them.
  size_t Finished() const { return next_; }
  size_t Total() const { return total_; }
  // 0 before the first icon, 1 when all are done.
  float Progress() const { return total_ ? float(next_) / float(total_) : 1.0f; }

 private:
  void Begin();
  void BakeOne();
  void Finish();

  std::string cacheDir_, dir_;
  PictureRenderer* renderer_;
  CachedPictures cached_;
  std::unique_ptr<ItemIconPainter> painter_, portraitPainter_;
  struct Item {
    int category;  // kPortrait for a doll's portrait
    int index;
  };
  static constexpr int kPortrait = -1;
  std::vector<Item> items_;
  size_t next_ = 0, total_ = 0;
  bool begun_ = false, caching_ = false, finished_ = false, warnedNoRenderer_ = false;
  int loaded_ = 0, rendered_ = 0, failed_ = 0, portraitsLoaded_ = 0, portraitsRendered_ = 0;
  double elapsedMs_ = 0;
};

// Bakes every icon and portrait at once, reading cached pictures at once.
void BakeItemIcons(const std::string& cacheDir, PictureRenderer* renderer);
