// JPEG pictures through libjpeg-turbo. Its errors longjmp back to the setjmp in DecodeJpeg, so between the
// two nothing with a destructor lives on the stack: texts are kept in the error record.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "platform/web/picture_decode_guard.h"

namespace {

// Warnings (damaged data that libjpeg steps over) before the picture counts as damaged.
constexpr int kMaxWarnings = 100;

struct JpegError {
  jpeg_error_mgr pub;
  jmp_buf jump;
  std::string reason;  // the first reason the decode stopped
  int warnings = 0;
};

struct JpegProgress {
  jpeg_progress_mgr pub;
  const PictureDecodeGuard* guard = nullptr;
  JpegError* error = nullptr;
};

[[noreturn]] void Stop(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void OnError(j_common_ptr cinfo) {
  JpegError& error = *reinterpret_cast<JpegError*>(cinfo->err);
  char message[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, message);
  if (error.reason.empty()) error.reason = message;
  Stop(cinfo);
}

void OnMessage(j_common_ptr cinfo, int level) {
  JpegError& error = *reinterpret_cast<JpegError*>(cinfo->err);
  if (level >= 0 || ++error.warnings <= kMaxWarnings) return;
  if (error.reason.empty()) error.reason = "the picture is damaged in too many places";
  Stop(cinfo);
}

// Called by libjpeg between scans and rows: bounds the scans of a progressive picture (a file of
// thousands of tiny scans decodes for minutes), the time, and stops at once on shutdown.
void OnProgress(j_common_ptr cinfo) {
  JpegProgress& progress = *reinterpret_cast<JpegProgress*>(cinfo->progress);
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  const int maxScans = progress.guard->Limits().maxScans;
  if (decompress->input_scan_number > maxScans) {
    if (progress.error->reason.empty())
      progress.error->reason = "the picture has more than " + std::to_string(maxScans) + " scans";
    Stop(cinfo);
  }
  if (!progress.guard->Check().empty()) {
    if (progress.error->reason.empty()) progress.error->reason = progress.guard->Check();
    Stop(cinfo);
  }
}

// Adobe's inverted CMYK, as phone cameras and editors write it, to RGBA in place.
void CmykToRgba(uint8_t* row, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = row + i * 4;
    const unsigned k = p[3];
    p[0] = static_cast<uint8_t>(p[0] * k / 255);
    p[1] = static_cast<uint8_t>(p[1] * k / 255);
    p[2] = static_cast<uint8_t>(p[2] * k / 255);
    p[3] = 255;
  }
}

}  // namespace

PictureResult DecodeJpeg(std::string_view bytes, const PictureDecodeGuard& guard) {
  jpeg_decompress_struct cinfo;
  JpegError error;
  JpegProgress progress;
  auto picture = std::make_shared<Picture>();
  std::memset(&cinfo, 0, sizeof cinfo);

  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = OnError;
  error.pub.emit_message = OnMessage;
  progress.pub.progress_monitor = OnProgress;
  progress.guard = &guard;
  progress.error = &error;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return DecodeFailed(error.reason);
  }
  jpeg_create_decompress(&cinfo);
  // The hard limit of the decoder's own allocations: a picture that needs more is refused by libjpeg.
  cinfo.mem->max_memory_to_use = guard.Limits().maxDecoderBytes;
  cinfo.progress = &progress.pub;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // The frame libjpeg is about to decode, whatever other headers the file holds.
  if (!guard.CheckSize(cinfo.image_width, cinfo.image_height).empty()) {
    error.reason = guard.CheckSize(cinfo.image_width, cinfo.image_height);
    Stop(reinterpret_cast<j_common_ptr>(&cinfo));
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  // And what it will really hand out.
  if (!guard.CheckSize(cinfo.output_width, cinfo.output_height).empty()) {
    error.reason = guard.CheckSize(cinfo.output_width, cinfo.output_height);
    Stop(reinterpret_cast<j_common_ptr>(&cinfo));
  }
  if (cinfo.output_components != 4) {
    error.reason = "unexpected colour layout";
    Stop(reinterpret_cast<j_common_ptr>(&cinfo));
  }
  const size_t width = cinfo.output_width, height = cinfo.output_height, rowBytes = width * 4;
  if (!AllocatePixels(&picture->rgba, rowBytes * height)) {
    error.reason = "out of memory";
    Stop(reinterpret_cast<j_common_ptr>(&cinfo));
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = picture->rgba.data() + cinfo.output_scanline * rowBytes;
    OnProgress(reinterpret_cast<j_common_ptr>(&cinfo));
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
      error.reason = "the picture ends early";
      Stop(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    if (cmyk) CmykToRgba(row, width);
  }
  // The rest of the file is not needed: stop here rather than read on to its end.
  jpeg_destroy_decompress(&cinfo);

  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  PictureResult result;
  result.ok = true;
  result.picture = std::move(picture);
  return result;
}
