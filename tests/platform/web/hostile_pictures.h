// Pictures for the decoder's tests, made here byte by byte: sound PNGs and JPEGs of every common layout,
// and the hostile ones (chunks that run past the end, decoy frame headers, floods of scans).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

// One PNG chunk: length, type, data and its CRC.
std::string PngChunk(const std::string& type, const std::string& data);
// The PNG signature followed by an IHDR of the given size and layout.
std::string PngHeader(uint32_t width, uint32_t height, int bitDepth = 8, int colorType = 6,
                      int interlace = 0);
// A sound PNG with libpng; pixel (x, y) of an RGBA picture is (40x, 60y, 200, 255).
std::string EncodePng(int width, int height, int colorType = 6, int bitDepth = 8, bool interlace = false);
// A sound JPEG with libjpeg (same pixels, alpha dropped); `components` 1 is grey.
std::string EncodeJpeg(int width, int height, bool progressive, int components = 3, int quality = 95);
// The offset of the first marker `marker` (0xC0 for SOF0) in a JPEG, or npos.
size_t FindMarker(const std::string& jpeg, unsigned char marker, size_t from = 2);
// A JPEG whose first frame-like header (inside an APP1 segment) says 16x16, while the frame libjpeg
// decodes says `width` x `height`.
std::string DecoyJpeg(uint32_t width, uint32_t height, bool progressive);
// A progressive JPEG with its last scan repeated `copies` times before the end.
std::string ScanFloodJpeg(int copies);

}  // namespace hostile
