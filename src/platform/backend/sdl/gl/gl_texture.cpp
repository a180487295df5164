/*
 * Owns one mipmapped GL texture name and passes it on by move, so that a single object deletes it;
 * Upload fills it and sets its filters and wrapping.
 */
#include "platform/backend/sdl/gl/gl_texture.h"

#include <utility>

#include <epoxy/gl.h>

#include "platform/backend/sdl/gl/gl_mipmaps.h"

GlTexture::~GlTexture() {
  Release();
}

GlTexture::GlTexture(GlTexture&& other) noexcept {
  *this = std::move(other);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    Release();
    // Release has just zeroed these members, so the swap leaves the other object empty.
    std::swap(name_, other.name_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
  }
  return *this;
}

void GlTexture::Upload(int width, int height, const uint8_t* rgba, bool repeat) {
  // Bad input leaves the earlier contents in place.
  if (width <= 0 || height <= 0 || !rgba) return;
  UploadRgbaMipmapped(&name_, width, height, rgba);
  width_ = width;
  height_ = height;
  // These calls act on the bound texture, so they rely on UploadRgbaMipmapped leaving name_ bound.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTexture::Release() {
  if (name_ != 0) glDeleteTextures(1, &name_);
  name_ = 0;
  width_ = height_ = 0;
}
