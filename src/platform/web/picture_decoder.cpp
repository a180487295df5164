/*
 * Picks a picture reader by the first bytes of the data, not by address or file name. One guard,
 * built per call, carries the limits into whichever reader runs.
 */
#include "platform/web/picture_decoder.h"

#include <cstring>

#include "platform/web/picture_decode_guard.h"

namespace {

enum class Format { kPng, kJpeg, kOther };

Format Sniff(std::string_view bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return Format::kPng;
  // The casts matter where char is signed: there a 0xff byte would compare as -1 and never match.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
      static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff) {
    return Format::kJpeg;
  }
  return Format::kOther;
}

}  // namespace

void InitPictureDecoding() {}

void EndPictureDecodingOnThread() {}

PictureResult DecodePicture(std::string_view bytes, const PictureLimits& limits) {
  // The time limit starts counting here, since the guard sets its deadline when it is constructed.
  const PictureDecodeGuard guard(limits);
  switch (Sniff(bytes)) {
    case Format::kPng:
      return DecodePng(bytes, guard);
    case Format::kJpeg:
      return DecodeJpeg(bytes, guard);
    case Format::kOther:
      break;
  }
  PictureResult result;
  result.error = "the download is not a PNG or JPEG picture";
  return result;
}

PictureResult DecodePicture(const std::string& bytes, int maxPixels) {
  PictureLimits limits;
  limits.maxPixels = maxPixels;
  return DecodePicture(std::string_view(bytes), limits);
}
