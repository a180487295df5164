#include "platform/backend/sdl/gl/gl_mipmaps.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace {

// The mean of the pixels at columns `xs` and rows `ys` of `src` (an edge pixel, where an odd size folds
// three columns or rows into one).
void MeanOf(const uint8_t* src, size_t row, const int* xs, int nx, const int* ys, int ny, uint8_t* out) {
  const unsigned count = static_cast<unsigned>(nx * ny);
  for (int c = 0; c < 4; ++c) {
    unsigned sum = 0;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        sum += src[static_cast<size_t>(ys[j]) * row + static_cast<size_t>(xs[i]) * 4 + c];
    out[c] = static_cast<uint8_t>((sum + count / 2) / count);
  }
}

}  // namespace

void HalveRgba(int width, int height, const uint8_t* src, uint8_t* dst) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  const size_t row = static_cast<size_t>(width) * 4;
  // Columns and rows of the last output pixel: two, or three where the size is odd (one when it is 1).
  auto span = [](int size, int out, int* picks) {
    if (size == 1) {
      picks[0] = 0;
      return 1;
    }
    picks[0] = 2 * (out - 1);
    picks[1] = 2 * (out - 1) + 1;
    if (size % 2 == 0) return 2;
    picks[2] = size - 1;
    return 3;
  };
  int lastXs[3], lastYs[3];
  const int nLastX = span(width, w, lastXs), nLastY = span(height, h, lastYs);
  // Columns (rows) with a plain 2x2 block under them: every one but an odd or single-pixel last one.
  const int plainW = (width >= 2 && width % 2 == 0) ? w : w - 1;
  const int plainH = (height >= 2 && height % 2 == 0) ? h : h - 1;
  // The source columns (rows) of output column (row) `k`; their count.
  auto picksOf = [](int k, int plain, const int* last, int nLast, int* picks) {
    if (k < plain) {
      picks[0] = 2 * k;
      picks[1] = 2 * k + 1;
      return 2;
    }
    std::copy(last, last + nLast, picks);
    return nLast;
  };
  for (int y = 0; y < h; ++y) {
    uint8_t* out = dst + static_cast<size_t>(y) * w * 4;
    const bool plainRow = y < plainH;
    if (plainRow) {
      const uint8_t* a = src + static_cast<size_t>(2 * y) * row;
      const uint8_t* b = a + row;
      for (int x = 0; x < plainW; ++x) {
        const size_t i = static_cast<size_t>(x) * 8;
        for (int c = 0; c < 4; ++c)
          out[x * 4 + c] = static_cast<uint8_t>((a[i + c] + a[i + 4 + c] + b[i + c] + b[i + 4 + c] + 2) >> 2);
      }
    }
    int ys[3];
    const int ny = picksOf(y, plainH, lastYs, nLastY, ys);
    // The pixels not done above: the whole row when it folds three rows (or one), else the last column.
    for (int x = plainRow ? plainW : 0; x < w; ++x) {
      int xs[3];
      const int nx = picksOf(x, plainW, lastXs, nLastX, xs);
      MeanOf(src, row, xs, nx, ys, ny, out + static_cast<size_t>(x) * 4);
    }
  }
}

void AllocateTextureLevels(uint32_t internalFormat, int width, int height, int levels) {
  if (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage")) {
    glTexStorage2D(GL_TEXTURE_2D, levels, internalFormat, width, height);
    return;
  }
  const GLenum format = internalFormat == GL_R8 ? GL_RED : internalFormat == GL_RG8 ? GL_RG : GL_RGBA;
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GLint(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

int MipLevels(int width, int height) {
  int levels = 1;
  for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) ++levels;
  return levels;
}

int MipLevelSize(int size, int level) {
  return std::max(1, size >> std::min(level, 30));
}

int MipLevelsUnsampled(int width, int height, float drawnWidth, float drawnHeight) {
  // Sizes drawn are sums and products of floats: a level a hair smaller than the size drawn still serves.
  constexpr float kSlack = 1.0f / 64;
  const int levels = MipLevels(width, height);
  int unsampled = 0;
  while (unsampled + 1 < levels && float(MipLevelSize(width, unsampled + 1)) + kSlack >= drawnWidth &&
         float(MipLevelSize(height, unsampled + 1)) + kSlack >= drawnHeight)
    ++unsampled;
  return unsampled;
}

TexelChannels ChannelsHolding(const uint8_t* rgba, size_t pixels) {
  bool grey = true, white = true;
  for (size_t i = 0; i < pixels * 4 && grey; i += 4) {
    const uint8_t* p = rgba + i;
    grey = p[0] == p[1] && p[1] == p[2];
    white = white && p[0] == p[3];
  }
  return !grey ? TexelChannels::Rgba : white ? TexelChannels::Alpha : TexelChannels::GreyAlpha;
}

void UploadRgbaMipmapped(uint32_t* texture, int width, int height, const uint8_t* rgba, int leaveOut,
                         TexelChannels keep) {
  if (width <= 0 || height <= 0 || !rgba || !texture) return;
  const int chain = MipLevels(width, height);
  leaveOut = std::clamp(leaveOut, 0, chain - 1);
  if (*texture) glDeleteTextures(1, texture);
  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  const int levels = chain - leaveOut;
  const GLenum internalFormat = keep == TexelChannels::Alpha       ? GL_R8
                                : keep == TexelChannels::GreyAlpha ? GL_RG8
                                                                   : GL_RGBA8;
  AllocateTextureLevels(internalFormat, MipLevelSize(width, leaveOut), MipLevelSize(height, leaveOut),
                        levels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Levels are halved in all four channels either way, so a kept channel holds what it would in RGBA.
  std::vector<uint8_t> level, next, packed;
  auto upload = [&](int index, int w, int h, const uint8_t* pixels) {
    if (keep == TexelChannels::Rgba) {
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      return;
    }
    const size_t count = static_cast<size_t>(w) * h;
    const bool alphaOnly = keep == TexelChannels::Alpha;
    packed.resize(count * (alphaOnly ? 1 : 2));
    for (size_t i = 0; i < count; ++i) {
      if (alphaOnly) {
        packed[i] = pixels[i * 4 + 3];
      } else {
        packed[i * 2] = pixels[i * 4];
        packed[i * 2 + 1] = pixels[i * 4 + 3];
      }
    }
    glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, w, h, alphaOnly ? GL_RED : GL_RG, GL_UNSIGNED_BYTE,
                    packed.data());
  };
  const uint8_t* from = rgba;
  for (int index = 0, w = width, h = height;; ++index) {
    if (index >= leaveOut) upload(index - leaveOut, w, h, from);
    if (index + 1 == chain) break;
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    next.resize(static_cast<size_t>(nw) * nh * 4);
    HalveRgba(w, h, from, next.data());
    level.swap(next);
    from = level.data();
    w = nw;
    h = nh;
  }
  const GLint swizzle[2][4] = {{GL_RED, GL_RED, GL_RED, GL_RED}, {GL_RED, GL_RED, GL_RED, GL_GREEN}};
  if (keep != TexelChannels::Rgba)
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle[keep == TexelChannels::Alpha ? 0 : 1]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}
