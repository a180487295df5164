// Sprite pixels as GL textures: each sprite is uploaded once per version of its pixels (premultiplied, with
// mipmaps) and its texture released when the sprite itself is gone, or when it has not been drawn for a
// while and is cheap to make again (its pixels are still there, or painting them took little time): the
// screens a player has left do not keep their pictures. Keyed by the sprite object (held weakly, so a new
// sprite at a reused address is not mistaken for the old one). Needs the GL context current.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/sprite.h"

class UiSpriteCache {
 public:
  UiSpriteCache() = default;
  ~UiSpriteCache();
  UiSpriteCache(const UiSpriteCache&) = delete;
  UiSpriteCache& operator=(const UiSpriteCache&) = delete;

  // The texture of a sprite's pixels, or 0 when it has none (or they are malformed). A sprite painted on
  // first draw is painted here, and its pixels are dropped once they are uploaded.
  // `frame` marks the sprite as drawn.
  uint32_t Get(const SpritePtr& sprite, uint64_t frame);
  // The size of the picture in a sprite's texture; false when it has none.
  bool PictureSize(const Sprite* sprite, int* width, int* height) const;
  // Releases the textures of sprites that no longer exist, and of those not drawn in the last
  // `maxUnusedFrames` frames before `frame` that are cheap to make again. Returns how many went.
  size_t Sweep(uint64_t frame, uint64_t maxUnusedFrames);
  void Release();
  size_t Size() const { return entries_.size(); }
  // Textures uploaded so far.
  uint64_t Uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    uint64_t version = 0;
    const Picture* pixels = nullptr;
    int width = 0, height = 0;
    uint32_t texture = 0;
    uint64_t lastUsed = 0;
    double paintMs = 0;  // what painting the pixels took; 0 for a sprite that keeps its pixels
  };
  // A texture whose pixels take longer than this to paint again stays, drawn or not.
  static constexpr double kCheapRepaintMs = 4;
  void Upload(const Picture& picture, Entry& e);
  std::unordered_map<const Sprite*, Entry> entries_;
  uint64_t uploads_ = 0;
};
