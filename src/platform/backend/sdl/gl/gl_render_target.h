// An offscreen render target: a multisampled colour + depth framebuffer that resolves into a plain
// texture, which can be read back as RGBA (for tests, icons and screenshots) or drawn as a picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the target; `samples` is capped at what the driver offers (1 = no multisampling).
  // False with a reason when the framebuffer is incomplete.
  bool Create(int width, int height, int samples = 4, std::string* error = nullptr);
  void Release();

  // Directs drawing into the target and sets the viewport to its size.
  void Bind() const;
  // Resolves the multisampled image into the texture; leaves the default framebuffer bound.
  void Resolve() const;
  // Resolves and reads the image into `rgba`, rows top to bottom (width * height * 4 bytes).
  void ReadPixels(std::vector<uint8_t>& rgba) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // The resolved colour texture.
  uint32_t texture() const { return resolveTexture_; }

 private:
  int width_ = 0, height_ = 0, samples_ = 0;
  uint32_t msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
  uint32_t resolveFramebuffer_ = 0, resolveTexture_ = 0;
};
