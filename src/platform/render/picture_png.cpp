/*
 * Turns RGBA pixels into PNG files and reads picture files back into pixels. Saving wraps the
 * pixels in an SDL surface, encodes it through an SDL stream backed by a string, and hands the
 * finished bytes to ReplaceFile, so an encoding failure never touches the target path. Loading
 * reads the whole file into memory and leaves decoding and the size limit to DecodePicture.
 */
#include "platform/render/picture_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/replace_file.h"
#include "platform/web/picture_decoder.h"

namespace fs = std::filesystem;

namespace {

// An SDL stream that writes into a string, so the PNG is encoded in memory and then put in place whole.
struct MemoryStream {
  std::string bytes;
  size_t at = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) {
  return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

SDL_RWops* OpenMemoryStream(MemoryStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The SDL stream only borrows the MemoryStream, which must outlive it.
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(StreamOf(rw).bytes.size()); };
  rw->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& s = StreamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(s.at)
                                                : Sint64(s.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s.at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s.at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    MemoryStream& s = StreamOf(rw);
    const size_t n = size * count;
    // Grows the string only when the write passes its end, so a write after a seek back overwrites
    // in place: 3 bytes at position 4 of 10 leave 10 bytes and position 7.
    if (s.bytes.size() < s.at + n) s.bytes.resize(s.at + n);
    std::memcpy(s.bytes.data() + s.at, data, n);
    s.at += n;
    return count;
  };
  // Frees the SDL handle alone; the encoded bytes stay with the caller's MemoryStream.
  rw->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return rw;
}

}  // namespace

bool SavePicturePng(const std::string& path, const Picture& picture, std::string* error,
                    ReplaceOptions options) {
  std::string reason;
  if (!error) error = &reason;
  // SDL gets a bare pointer with no length, so the buffer must hold exactly width * height * 4
  // bytes: 2 x 2 pixels need 16.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) {
    *error = "the picture's size does not match its pixels";
    return false;
  }
  // The surface shares the picture's pixels instead of copying them, so it must be freed before
  // they are.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    *error = SDL_GetError();
    return false;
  }
  MemoryStream png;
  SDL_RWops* stream = OpenMemoryStream(png);
  const bool encoded = stream && IMG_SavePNG_RW(surface, stream, /*freedst=*/1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) {
    *error = std::string("cannot make the PNG for ") + path + ": " + IMG_GetError();
    return false;
  }
  return ReplaceFile(path, png.bytes, error, options);
}

void EndPngWritingOnThread() {
  SDL_TLSCleanup();
}

bool LoadPictureFile(const std::string& path, int maxPixels, Picture& picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "no such file";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  PictureResult decoded = DecodePicture(bytes.str(), maxPixels);
  if (!decoded.picture) {
    if (error) *error = decoded.error;
    return false;
  }
  picture = *decoded.picture;
  return true;
}
