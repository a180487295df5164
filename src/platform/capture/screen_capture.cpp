/*
 * Stands in for reading back a frame by filling a picture of the screen's size with one opaque
 * colour.
 */
#include "platform/capture/screen_capture.h"

#include <cmath>

#include "platform/input/input.h"

std::shared_ptr<Picture> FlatScreenCapture::ReadFrame(std::string* error) {
  const glm::vec2 size = Input::ScreenSize();
  auto picture = std::make_shared<Picture>();
  // Rounded to whole pixels before the test, so a side below half a pixel becomes 0 and is
  // refused.
  picture->width = static_cast<int>(std::lround(size.x));
  picture->height = static_cast<int>(std::lround(size.y));
  if (picture->width <= 0 || picture->height <= 0) {
    *error = "the screen has no size";
    return nullptr;
  }
  picture->rgba.resize(static_cast<size_t>(picture->width) * picture->height * 4);
  for (size_t i = 0; i < picture->rgba.size(); i += 4) {
    picture->rgba[i] = r_;
    picture->rgba[i + 1] = g_;
    picture->rgba[i + 2] = b_;
    picture->rgba[i + 3] = 255;
  }
  return picture;
}
