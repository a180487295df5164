// What both picture readers share: the limits of one decode, checked from inside the libraries' callbacks.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/picture_decoder.h"

class PictureDecodeGuard {
 public:
  explicit PictureDecodeGuard(const PictureLimits& limits)
      : limits_(limits),
        deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(limits.maxSeconds))) {}

  const PictureLimits& Limits() const { return limits_; }
  // Empty while the decode may go on; else why it must stop (cancelled, or over its time).
  std::string Check() const {
    if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) return "the decode was cancelled";
    if (Clock::now() > deadline_)
      return "the picture takes longer than " + std::to_string(static_cast<int>(limits_.maxSeconds)) +
             " s to decode";
    return {};
  }
  // Empty when a picture of this size may be decoded.
  std::string CheckSize(unsigned long width, unsigned long height) const {
    if (width == 0 || height == 0) return "the picture has no pixels";
    if (limits_.maxPixels < 0 || width > static_cast<unsigned long>(limits_.maxPixels) ||
        height > static_cast<unsigned long>(limits_.maxPixels))
      return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels, more than the " + std::to_string(limits_.maxPixels) + " allowed each way";
    return {};
  }

 private:
  using Clock = std::chrono::steady_clock;
  PictureLimits limits_;
  Clock::time_point deadline_;
};

// The readers behind DecodePicture; `bytes` starts with the format's signature.
PictureResult DecodePng(std::string_view bytes, const PictureDecodeGuard& guard);
PictureResult DecodeJpeg(std::string_view bytes, const PictureDecodeGuard& guard);

// The pixel buffer; false when there is no memory for it (a C++ exception must not cross the longjmp).
inline bool AllocatePixels(std::vector<uint8_t>* pixels, size_t bytes) {
  try {
    pixels->resize(bytes);
    return true;
  } catch (...) {
    return false;
  }
}

// A refused decode, with the reason.
inline PictureResult DecodeFailed(const std::string& error) {
  PictureResult result;
  result.error = "cannot decode the picture: " + error;
  return result;
}
