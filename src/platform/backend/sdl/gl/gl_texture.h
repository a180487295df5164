// A 2D texture on the GPU made from RGBA bytes (rows in the order given, first row at v = 0), with
// mipmaps. Owns its GL name; needs a current GL context for every call.
#pragma once

#include <cstdint>

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;

  // Replaces the contents, under a new GL name. `repeat` wraps, else clamps.
  void Upload(int width, int height, const uint8_t* rgba, bool repeat = false);
  void Release();

  uint32_t name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return name_ != 0; }

 private:
  uint32_t name_ = 0;
  int width_ = 0;
  int height_ = 0;
};
