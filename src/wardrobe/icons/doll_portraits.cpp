/*
 * Renders a portrait for each doll in the catalogue and stores it in that doll's shared sprite,
 * all in one call.
 */
#include "wardrobe/icons/doll_portraits.h"

#include <memory>
#include <string>

#include "art/doll_art_cache.h"
#include "platform/log/log.h"
#include "wardrobe/doll_selection_portraits.h"
#include "wardrobe/icons/item_icon_painter.h"

void BakeDollPortraits(PictureRenderer& renderer) {
  DollArtCache& art = DollArtCache::Shared();
  ItemIconPainter painter(art, renderer, kDollPortraitSize);
  for (size_t i = 0; i < art.Catalogue().dolls.size(); ++i) {
    Picture picture;
    std::string error;
    if (!painter.PaintPortrait(art.Doll(static_cast<int>(i)), picture, &error)) {
      Log::Write("Doll portrait " + std::to_string(i) + " cannot be rendered: " + error);
      // One doll's failure leaves her sprite untouched and the loop goes on to the next.
      continue;
    }
    SpritePtr sprite = DollPortraitSprite(static_cast<int>(i));
    sprite->pixels = std::make_shared<const Picture>(std::move(picture));
    // The raised version marks the pixels as new.
    ++sprite->version;
  }
}
