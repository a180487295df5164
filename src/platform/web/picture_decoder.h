// Turns downloaded bytes into RGBA pixels with libpng and libjpeg-turbo, called directly so that their own
// limits hold for what is really decoded: the size each way, the decoder's working memory, the number of
// progressive scans, the time of one decode, and a cancel flag for shutdown. Every input ends: a read past
// the end of the bytes is an error, never a wait. Safe to call from worker threads.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/web/web.h"

struct PictureLimits {
  int maxPixels = 2048;                       // width and height of the decoded picture, each
  long maxDecoderBytes = 96L * 1024 * 1024;   // working memory of one decode (libjpeg's memory limit)
  int maxScans = 100;                         // scans of a progressive JPEG (photos have about ten)
  double maxSeconds = 5;                      // wall time of one decode
  const std::atomic<bool>* cancel = nullptr;  // set: the decode stops at its next row or scan
};

// Nothing to set up any more: both libraries are used without global state. Kept for callers that still
// announce their decoding threads.
void InitPictureDecoding();
void EndPictureDecodingOnThread();

// The picture in `bytes`, or an error text when it is not a PNG or JPEG, is damaged or cut short, or breaks
// one of the limits.
PictureResult DecodePicture(std::string_view bytes, const PictureLimits& limits);
// The same with the default limits and `maxPixels` each way.
PictureResult DecodePicture(const std::string& bytes, int maxPixels);
