// PNG pictures through libpng. libpng reports errors by longjmp back to the setjmp in DecodePng, so between
// the two nothing with a destructor lives on the stack: texts are kept in the reader's state.
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/web/picture_decode_guard.h"

namespace {

// No single chunk (text, colour profile, ...) may take more than this when libpng unpacks it.
constexpr png_alloc_size_t kMaxChunkBytes = 4 * 1024 * 1024;
// Ancillary chunks kept before libpng gives up on a file that is nothing but them.
constexpr png_uint_32 kMaxCachedChunks = 256;

struct PngState {
  std::string_view bytes;
  size_t pos = 0;
  const PictureDecodeGuard* guard = nullptr;
  std::string error;  // the first reason the decode stopped
};

PngState& StateOf(png_structp png) {
  return *static_cast<PngState*>(png_get_error_ptr(png));
}

void OnError(png_structp png, png_const_charp message) {
  PngState& state = StateOf(png);
  if (state.error.empty()) state.error = message ? message : "damaged";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads from the downloaded bytes; asking for more than is left is an error (a chunk that claims to run
// past the end of the file), never an endless wait for data that cannot come.
void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  PngState& state = *static_cast<PngState*>(png_get_io_ptr(png));
  if (length > state.bytes.size() - state.pos) png_error(png, "the picture ends before its data does");
  if (!state.guard->Check().empty()) {
    state.error = state.guard->Check();
    png_longjmp(png, 1);
  }
  std::memcpy(out, state.bytes.data() + state.pos, length);
  state.pos += length;
}

// A big-endian field of the IHDR chunk (width at 16, height at 20), 0 when the bytes are too short.
unsigned long HeaderField(std::string_view bytes, size_t at) {
  if (bytes.size() < at + 4 || bytes.substr(12, 4) != "IHDR") return 0;
  unsigned long v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

}  // namespace

PictureResult DecodePng(std::string_view bytes, const PictureDecodeGuard& guard) {
  PngState state;
  state.bytes = bytes;
  state.guard = &guard;
  auto picture = std::make_shared<Picture>();

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) return DecodeFailed("cannot start the PNG reader");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return DecodeFailed("cannot start the PNG reader");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // libpng's own size limit only says "Invalid IHDR data": name the size instead.
    const std::string tooLarge = guard.CheckSize(HeaderField(bytes, 16), HeaderField(bytes, 20));
    if (!tooLarge.empty() && HeaderField(bytes, 16) != 0 && HeaderField(bytes, 20) != 0)
      return DecodeFailed(tooLarge);
    return DecodeFailed(state.error);
  }

  const png_uint_32 maxSide =
      guard.Limits().maxPixels > 0 ? static_cast<png_uint_32>(guard.Limits().maxPixels) : 1;
  png_set_user_limits(png, maxSide, maxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_set_read_fn(png, &state, ReadBytes);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!guard.CheckSize(width, height).empty()) {
    state.error = guard.CheckSize(width, height);
    png_longjmp(png, 1);
  }
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");

  if (!AllocatePixels(&picture->rgba, rowBytes * height)) png_error(png, "out of memory");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      if (!guard.Check().empty()) {
        state.error = guard.Check();
        png_longjmp(png, 1);
      }
      png_read_row(png, picture->rgba.data() + y * rowBytes, nullptr);
    }
  }
  // What follows the pixels (text, time stamps) is not needed, so it is not read at all.
  png_destroy_read_struct(&png, &info, nullptr);

  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  PictureResult result;
  result.ok = true;
  result.picture = std::move(picture);
  return result;
}
