// Sprite pixels as GL textures: each sprite is uploaded once per version of its pixels (premultiplied, with
// mipmaps) and its texture released when the sprite itself is gone, or when it has not been drawn for a
// while and is cheap to make again (its pixels are still there, or painting them took little time): the
// screens a player has left do not keep their pictures. A texture holds only the levels the largest draw so
// far samples (an icon painted large and shown small keeps its small levels), and is made again from more
// when a draw needs them. Keyed by the sprite object (held weakly, so a new sprite at a reused address is
// not mistaken for the old one). Needs the GL context current.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

// How large a sprite is drawn: its rectangle in canvas units, the screen pixels a unit of each side of it
// covers, and whether the picture keeps its aspect inside the rectangle.
struct SpriteDraw {
  glm::vec2 size{0};
  glm::vec2 pixelsPerUnit{1};
  bool preserveAspect = false;
};

// The part of `rect` a width x height picture that keeps its aspect fills: as large as fits, centred.
Rect FitToAspect(const Rect& rect, int width, int height);

class UiSpriteCache {
 public:
  UiSpriteCache() = default;
  ~UiSpriteCache();
  UiSpriteCache(const UiSpriteCache&) = delete;
  UiSpriteCache& operator=(const UiSpriteCache&) = delete;

  // The texture of a sprite's pixels, or 0 when it has none (or they are malformed), with the levels `draw`
  // samples. A sprite painted on first draw is painted here (and again when a draw needs more levels than
  // its texture kept), and its pixels are dropped once they are uploaded. `frame` marks the sprite as drawn.
  uint32_t Get(const SpritePtr& sprite, uint64_t frame, const SpriteDraw& draw);
  // The size of the picture in a sprite's texture (the whole picture's, whatever levels it holds); false
  // when it has none.
  bool PictureSize(const Sprite* sprite, int* width, int* height) const;
  // Releases the textures of sprites that no longer exist, and of those not drawn in the last
  // `maxUnusedFrames` frames before `frame` that are cheap to make again. Returns how many went.
  size_t Sweep(uint64_t frame, uint64_t maxUnusedFrames);
  // Releases the textures that larger ones replaced while the frame was still being laid out (its earlier
  // quads draw with them). Call before the next frame's first Get. Returns how many went.
  size_t ReleaseReplaced();
  void Release();
  size_t Size() const { return entries_.size(); }
  // Textures uploaded so far.
  uint64_t Uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    uint64_t version = 0;
    const Picture* pixels = nullptr;
    int width = 0, height = 0;  // the picture's
    int leftOut = 0;            // the picture's largest levels the texture does not hold
    glm::vec2 drawnMost{0};     // the largest size drawn in pixels, each way, since the sprite was uploaded
    uint32_t texture = 0;
    uint64_t lastUsed = 0;
    double paintMs = 0;  // what painting the pixels took; 0 for a sprite that keeps its pixels
  };
  // A texture whose pixels take longer than this to paint again stays, drawn or not.
  static constexpr double kCheapRepaintMs = 4;
  // Pixels a draw may exceed the texture's largest level by before it is made again: a picture pulsing by a
  // pixel is not uploaded at every beat.
  static constexpr float kWobblePx = 1;
  // Whether the texture's levels serve a draw `drawn` pixels large.
  static bool Serves(const Entry& e, glm::vec2 drawn);
  void Upload(const Picture& picture, Entry& e, uint64_t frame);
  std::unordered_map<const Sprite*, Entry> entries_;
  std::vector<uint32_t> replaced_;
  uint64_t uploads_ = 0;
};
