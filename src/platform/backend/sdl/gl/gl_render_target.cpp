/*
 * Draws into multisampled renderbuffers, then blits the result into a plain texture that can be
 * sampled or read back. Create builds both framebuffers, Bind points drawing at the multisampled
 * one, and Resolve must follow the drawing before the texture shows it; ReadPixels runs Resolve
 * itself. The context that owns the GL names must be current throughout, destruction included.
 */
#include "platform/backend/sdl/gl/gl_render_target.h"

#include <algorithm>

#include <epoxy/gl.h>

GlRenderTarget::~GlRenderTarget() {
  Release();
}

bool GlRenderTarget::Create(int width, int height, int samples, std::string* error) {
  // Dropping the old objects first lets Create be called again to resize; a rejected size
  // therefore leaves the target empty.
  Release();
  if (width <= 0 || height <= 0) {
    if (error) *error = "render target: size must be positive";
    return false;
  }
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a driver limit of 8, a request of 4 stays 4, 16 becomes 8 and 0 becomes 1.
  samples = std::clamp(samples, 1, std::max(1, int(maxSamples)));
  width_ = width;
  height_ = height;
  samples_ = samples;

  glGenFramebuffers(1, &msFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
  glGenRenderbuffers(1, &msColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glGenRenderbuffers(1, &msDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  // The check judges the framebuffer bound now, so it has to come before the resolve framebuffer
  // is bound.
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  glGenTextures(1, &resolveTexture_);
  glBindTexture(GL_TEXTURE_2D, resolveTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has no mipmaps, and GL's default minifying filter would make it incomplete for
  // sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTexture_, 0);
  ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    if (error) *error = "render target: framebuffer incomplete";
    Release();
    return false;
  }
  return true;
}

void GlRenderTarget::Release() {
  if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
  // Zeroed names make a repeated Release harmless, such as the destructor's after a failed Create.
  msFramebuffer_ = resolveFramebuffer_ = msColor_ = msDepth_ = resolveTexture_ = 0;
  width_ = height_ = samples_ = 0;
}

void GlRenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // Both rectangles are the same size because a multisample resolve cannot scale; depth is not
  // copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  Resolve();
  size_t row = size_t(width_) * 4;
  rgba.resize(row * size_t(height_));
  // Resolve left framebuffer 0 bound, and glReadPixels cannot read a multisampled one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  // Rows must be packed tightly: an alignment of 8 would pad a 3-pixel row from 12 to 16 bytes and
  // overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows run bottom to top; flip in place.
  for (int y = 0; y < height_ / 2; ++y) {
    // With a height of 5, rows 0 and 4 then 1 and 3 trade places, and row 2 stays.
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height_ - 1 - y) * row;
    std::swap_ranges(a, a + row, b);
  }
}
