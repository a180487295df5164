// The decoder of downloaded pictures: every input ends with a picture within the limits or a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/web/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PictureLimits limits;
  limits.maxPixels = 512;  // small, so the fuzzer spends its time on the formats, not on big pictures
  const PictureResult r = DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (r.ok) {
    if (!r.picture || r.picture->width < 1 || r.picture->height < 1 || r.picture->width > 512 ||
        r.picture->height > 512 ||
        r.picture->rgba.size() != static_cast<size_t>(r.picture->width) * r.picture->height * 4)
      __builtin_trap();
  } else if (r.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
