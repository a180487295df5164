#include "platform/backend/sdl/gl/gl_mipmaps.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

void HalveRgba(int width, int height, const uint8_t* src, uint8_t* dst) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < h; ++y) {
    // Rows 2y and 2y+1 (clamped); an odd height's last row goes with the pair above it.
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = std::min(2 * y + 1, height - 1);
    const int y2 = (y == h - 1 && height > 1 && height % 2 == 1) ? height - 1 : -1;
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = std::min(2 * x + 1, width - 1);
      const int x2 = (x == w - 1 && width > 1 && width % 2 == 1) ? width - 1 : -1;
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0, count = 0;
        for (int yy : {y0, y1, y2}) {
          if (yy < 0) continue;
          const uint8_t* r = src + static_cast<size_t>(yy) * row;
          for (int xx : {x0, x1, x2}) {
            if (xx < 0) continue;
            sum += r[static_cast<size_t>(xx) * 4 + c];
            ++count;
          }
        }
        dst[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
}

void UploadRgbaMipmapped(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  std::vector<uint8_t> level, next;
  const uint8_t* from = rgba;
  int w = width, h = height, index = 0;
  while (w > 1 || h > 1) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    next.resize(static_cast<size_t>(nw) * nh * 4);
    HalveRgba(w, h, from, next.data());
    level.swap(next);
    from = level.data();
    w = nw;
    h = nh;
    glTexImage2D(GL_TEXTURE_2D, ++index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, from);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
}
