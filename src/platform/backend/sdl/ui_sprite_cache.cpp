#include "platform/backend/sdl/ui_sprite_cache.h"

#include <epoxy/gl.h>

#include <chrono>
#include <utility>

#include "platform/backend/sdl/gl/gl_mipmaps.h"
#include "platform/log/log.h"

namespace {

// The size a draw shows the picture at, in pixels.
glm::vec2 DrawnPixels(const SpriteDraw& draw, int width, int height) {
  glm::vec2 size = draw.size;
  if (draw.preserveAspect) {
    const Rect fitted = FitToAspect({0, 0, size.x, size.y}, width, height);
    size = {fitted.width, fitted.height};
  }
  return size * draw.pixelsPerUnit;
}

}  // namespace

Rect FitToAspect(const Rect& rect, int width, int height) {
  if (width <= 0 || height <= 0 || rect.height <= 0) return rect;
  const float aspect = static_cast<float>(width) / height;
  Rect r = rect;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) / 2;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) / 2;
    r.height = h;
  }
  return r;
}

UiSpriteCache::~UiSpriteCache() {
  Release();
}

bool UiSpriteCache::Serves(const Entry& e, glm::vec2 drawn) {
  if (e.leftOut == 0) return true;  // every level there is
  return drawn.x <= MipLevelSize(e.width, e.leftOut) + kWobblePx &&
         drawn.y <= MipLevelSize(e.height, e.leftOut) + kWobblePx;
}

uint32_t UiSpriteCache::Get(const SpritePtr& sprite, uint64_t frame, const SpriteDraw& draw) {
  if (!sprite) return 0;
  auto it = entries_.find(sprite.get());
  if (it != entries_.end() && it->second.sprite.expired()) {
    // The old sprite died and a new one took its address.
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
    it = entries_.end();
  }
  // Art painted on first draw keeps only its texture once uploaded; it is painted again only when its
  // texture has to be made again, or made from more levels than it kept.
  if (it != entries_.end() && !sprite->pixels && sprite->paint && it->second.version == sprite->version) {
    Entry& e = it->second;
    const glm::vec2 drawn = DrawnPixels(draw, e.width, e.height);
    if (!e.texture || Serves(e, drawn)) {
      e.drawnMost = glm::max(e.drawnMost, drawn);
      e.lastUsed = frame;
      return e.texture;
    }
  }
  const bool painted = !sprite->pixels && sprite->paint;
  double paintMs = 0;
  if (painted) {
    const auto start = std::chrono::steady_clock::now();
    sprite->pixels = sprite->paint();
    paintMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++sprite->version;
    if (!sprite->pixels) sprite->paint = nullptr;  // it cannot be painted: not tried at every frame
  }
  if (!sprite->pixels) return 0;
  const Picture& picture = *sprite->pixels;
  const glm::vec2 drawn = DrawnPixels(draw, picture.width, picture.height);
  if (it == entries_.end()) {
    Entry e;
    e.sprite = sprite;
    e.version = sprite->version;
    e.drawnMost = drawn;
    Upload(picture, e, frame);
    it = entries_.emplace(sprite.get(), e).first;
  } else {
    Entry& e = it->second;
    // Levels only grow: a picture shown large once keeps what that took, so it does not go back and forth.
    e.drawnMost = glm::max(e.drawnMost, drawn);
    if (e.version != sprite->version || e.pixels != &picture || !Serves(e, drawn)) {
      e.version = sprite->version;
      Upload(picture, e, frame);
    }
  }
  it->second.lastUsed = frame;
  it->second.paintMs = paintMs;
  if (painted) {
    // The texture holds the picture now; the pixels go (the sprite can paint them again).
    it->second.pixels = nullptr;
    sprite->pixels.reset();
  }
  return it->second.texture;
}

bool UiSpriteCache::PictureSize(const Sprite* sprite, int* width, int* height) const {
  auto it = entries_.find(sprite);
  if (it == entries_.end() || !it->second.texture) return false;
  *width = it->second.width;
  *height = it->second.height;
  return true;
}

void UiSpriteCache::Upload(const Picture& picture, Entry& e, uint64_t frame) {
  ++uploads_;
  if (e.texture && e.lastUsed == frame) {
    // Quads of this frame laid out before this draw use the old texture: it goes once they are drawn.
    replaced_.push_back(e.texture);
    e.texture = 0;
  }
  e.pixels = &picture;
  e.width = picture.width;
  e.height = picture.height;
  size_t bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < bytes) {
    Log::Write("A sprite's pixels do not match its size (" + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + ", " + std::to_string(picture.rgba.size()) +
               " bytes); drawn as a shape");
    if (e.texture) glDeleteTextures(1, &e.texture);
    e.texture = 0;
    return;
  }
  // Premultiplied, so filtering does not bleed the colour of transparent pixels into the edges. The copy
  // lives only for the upload: a picture the size of the screen would otherwise stay held after it.
  std::vector<uint8_t> premultiplied(bytes);
  const uint8_t* src = picture.rgba.data();
  for (size_t i = 0; i < bytes; i += 4) {
    unsigned a = src[i + 3];
    premultiplied[i + 0] = static_cast<uint8_t>((src[i + 0] * a + 127) / 255);
    premultiplied[i + 1] = static_cast<uint8_t>((src[i + 1] * a + 127) / 255);
    premultiplied[i + 2] = static_cast<uint8_t>((src[i + 2] * a + 127) / 255);
    premultiplied[i + 3] = static_cast<uint8_t>(a);
  }
  e.leftOut = MipLevelsUnsampled(picture.width, picture.height, e.drawnMost.x, e.drawnMost.y);
  // A white glow or ring (a grey picture) needs only a quarter (a half) of the memory of its four channels.
  const TexelChannels keep = ChannelsHolding(premultiplied.data(), bytes / 4);
  UploadRgbaMipmapped(&e.texture, picture.width, picture.height, premultiplied.data(), e.leftOut, keep);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

size_t UiSpriteCache::Sweep(uint64_t frame, uint64_t maxUnusedFrames) {
  return std::erase_if(entries_, [&](auto& kv) {
    const Entry& e = kv.second;
    if (!e.sprite.expired()) {
      if (frame - e.lastUsed <= maxUnusedFrames || e.paintMs > kCheapRepaintMs) return false;
      // Drawn again, it is uploaded from its pixels, or painted and uploaded, as the first time.
      const SpritePtr sprite = e.sprite.lock();
      if (!sprite->pixels && !sprite->paint) return false;
    }
    if (e.texture) glDeleteTextures(1, &e.texture);
    return true;
  });
}

size_t UiSpriteCache::ReleaseReplaced() {
  const size_t released = replaced_.size();
  if (released) glDeleteTextures(static_cast<GLsizei>(released), replaced_.data());
  replaced_.clear();
  return released;
}

void UiSpriteCache::Release() {
  ReleaseReplaced();
  for (auto& [sprite, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
  entries_.clear();
}
