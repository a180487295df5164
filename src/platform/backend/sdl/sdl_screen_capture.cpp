/*
 * Copies the game area out of the window's back buffer into an opaque, top-down RGBA Picture.
 * Failures return null with a reason written through `error`, which must therefore point to a
 * string.
 */
#include "platform/backend/sdl/sdl_screen_capture.h"

#include <epoxy/gl.h>

#include <algorithm>

std::shared_ptr<Picture> SdlScreenCapture::ReadFrame(std::string* error) {
  const GameViewport vp = viewport_ ? viewport_() : GameViewport{};
  if (vp.width <= 0 || vp.height <= 0) {
    *error = "the window has no game area to read";
    return nullptr;
  }
  const size_t row = static_cast<size_t>(vp.width) * 4;
  std::vector<uint8_t> pixels(row * vp.height);
  // Drawing may have left another framebuffer bound; 0 is the window's own, and its back buffer
  // holds the frame not yet swapped.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    *error = "OpenGL could not read the frame (error " + std::to_string(e) + ")";
    return nullptr;
  }
  // OpenGL's rows run bottom to top, a picture's top to bottom; the photograph is opaque.
  auto picture = std::make_shared<Picture>();
  picture->width = vp.width;
  picture->height = vp.height;
  picture->rgba.resize(pixels.size());
  // With a height of 3, picture row 0 comes from OpenGL row 2, row 1 from row 1 and row 2 from row
  // 0.
  for (int y = 0; y < vp.height; ++y)
    std::copy_n(&pixels[static_cast<size_t>(vp.height - 1 - y) * row], row,
                &picture->rgba[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < picture->rgba.size(); i += 4) picture->rgba[i] = 255;
  return picture;
}
