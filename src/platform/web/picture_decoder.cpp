#include "platform/web/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

enum class Format { kPng, kJpeg, kOther };

Format Sniff(const std::string& bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return Format::kPng;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
      static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff) {
    return Format::kJpeg;
  }
  return Format::kOther;
}

uint32_t ReadBig(const std::string& bytes, size_t pos, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[pos + i]);
  return value;
}

// Width and height from the header, before any pixel is unpacked; false when the header cannot be read.
bool PeekSize(const std::string& bytes, Format format, uint32_t* width, uint32_t* height) {
  if (format == Format::kPng) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return false;
    *width = ReadBig(bytes, 16, 4);
    *height = ReadBig(bytes, 20, 4);
    return true;
  }
  // JPEG: walk the marker segments up to the first start-of-frame, which holds the size.
  size_t pos = 2;
  while (pos + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) != 0xff) return false;
    const unsigned char marker = static_cast<unsigned char>(bytes[pos + 1]);
    if (marker == 0xff) {  // fill byte
      ++pos;
      continue;
    }
    const uint32_t length = ReadBig(bytes, pos + 2, 2);
    const bool isFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (isFrame) {
      if (pos + 9 > bytes.size()) return false;
      *height = ReadBig(bytes, pos + 5, 2);
      *width = ReadBig(bytes, pos + 7, 2);
      return true;
    }
    if (length < 2) return false;
    pos += 2 + length;
  }
  return false;
}

PictureResult Fail(std::string error) {
  PictureResult result;
  result.error = std::move(error);
  return result;
}

std::string TooLarge(uint32_t width, uint32_t height, int maxPixels) {
  return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels, more than the " + std::to_string(maxPixels) + " allowed each way";
}

}  // namespace

void InitPictureDecoding() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

void EndPictureDecodingOnThread() {
  SDL_TLSCleanup();
}

PictureResult DecodePicture(const std::string& bytes, int maxPixels) {
  const Format format = Sniff(bytes);
  if (format == Format::kOther) return Fail("the download is not a PNG or JPEG picture");
  uint32_t width = 0, height = 0;
  if (!PeekSize(bytes, format, &width, &height)) return Fail("the picture's header is damaged");
  if (width == 0 || height == 0) return Fail("the picture has no pixels");
  if (maxPixels < 0 || width > static_cast<uint32_t>(maxPixels) ||
      height > static_cast<uint32_t>(maxPixels)) {
    return Fail(TooLarge(width, height, maxPixels));
  }

  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail("the picture file is too large");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(std::string("cannot read the picture: ") + SDL_GetError());
  SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, format == Format::kPng ? "PNG" : "JPG");
  if (!decoded) return Fail(std::string("cannot decode the picture: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return Fail(std::string("cannot convert the picture: ") + SDL_GetError());
  if (rgba->w > maxPixels || rgba->h > maxPixels) {
    const PictureResult result = Fail(TooLarge(rgba->w, rgba->h, maxPixels));
    SDL_FreeSurface(rgba);
    return result;
  }

  auto picture = std::make_shared<Picture>();
  picture->width = rgba->w;
  picture->height = rgba->h;
  picture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(picture->rgba.data() + y * rowBytes,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  PictureResult result;
  result.ok = true;
  result.picture = std::move(picture);
  return result;
}
