/*
 * Builds PNG and JPEG bytes in memory for decoder tests. Ordinary pictures go through libpng and
 * libjpeg, with pixel values from one shared formula so that a test can work out what to expect.
 * The malformed ones are made either from single PNG chunks with correct checksums or by encoding
 * a small JPEG and then cutting and splicing its segments. An empty string means that a PNG could
 * not be encoded or that a JPEG lacked the expected marker.
 */
#include "hostile_pictures.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace hostile {

namespace {

// The bitwise, reflected CRC-32 that PNG uses. 0u - (crc & 1u) is all ones when the low bit is set
// and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

// PNG stores its integers with the high byte first, whatever the machine's own order.
std::string Big32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// libpng hands back the pointer given to png_set_write_fn, here EncodePng's output string.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// Values wrap at 256: x = 7 gives 280, stored as 24. Tests that compare pixels need small
// coordinates or the same wrap.
uint8_t Channel(int x, int y, int c) {
  const int v[] = {40 * x, 60 * y, 200, 255};
  return static_cast<uint8_t>(v[c]);
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data) {
  // The length counts the data alone, while the CRC covers type and data but not the length.
  return Big32(static_cast<uint32_t>(data.size())) + type + data + Big32(Crc(type + data));
}

std::string PngHeader(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace) {
  std::string ihdr = Big32(width) + Big32(height);
  ihdr += static_cast<char>(bitDepth);
  ihdr += static_cast<char>(colorType);
  // The compression and filter methods, both 0; they bring IHDR to its 13 bytes.
  ihdr += std::string(2, '\0');
  ihdr += static_cast<char>(interlace);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
}

std::string EncodePng(int width, int height, int colorType, int bitDepth, bool interlace) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, and the caller then gets an empty string.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, Flush);
  png_set_IHDR(png, info, width, height, bitDepth, colorType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 4);
    // The table holds a single alpha, so entries 1 to 3 stay opaque.
    png_byte alpha[1] = {0};  // entry 0 is transparent
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  const int channels = colorType == PNG_COLOR_TYPE_RGBA         ? 4
                       : colorType == PNG_COLOR_TYPE_RGB        ? 3
                       : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                : 1;
  const int bytesPerSample = bitDepth == 16 ? 2 : 1;
  if (bitDepth == 16) png_set_swap(png);
  std::vector<png_byte> row(static_cast<size_t>(width) * channels * bytesPerSample + 8);
  // Seven passes for Adam7, otherwise one. Each pass is given all the full rows, and libpng picks
  // out the pixels that belong to it.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      // Packed samples are ORed into the row, so bits left from the row before would mix with the
      // new ones.
      std::fill(row.begin(), row.end(), 0);
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
          uint8_t v = colorType == PNG_COLOR_TYPE_PALETTE ? static_cast<uint8_t>(x % 4)
                      : channels <= 2 && c == 0           ? Channel(x, y, 0)
                      : channels == 2                     ? 255
                                                          : Channel(x, y, c);
          // Samples fill a byte from its high bits down. At depth 2, x = 5 has index 1 and goes
          // into byte 1, shifted by 8 - 2 - 2 = 4, which sets 0x10.
          if (bitDepth < 8) {
            // Packed samples: only palettes are written this way here.
            row[x * bitDepth / 8] |= static_cast<png_byte>(v << (8 - bitDepth - (x * bitDepth) % 8));
          } else if (bitDepth == 16) {
            // The same byte twice makes the sample v * 257, which comes back as exactly v at 8
            // bits; byte order does not matter either.
            row[(x * channels + c) * 2] = v;
            row[(x * channels + c) * 2 + 1] = v;
          } else {
            row[x * channels + c] = v;
          }
        }
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeJpeg(int width, int height, bool progressive, int components, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error handler must be in place before jpeg_create_compress, which may already report an
  // error. The standard handler ends the process, so a failure here does not return to the caller.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space and overwrite earlier settings, so quality and
  // progression have to come after them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(width) * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) row[x * components + c] = Channel(x, y, c);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // jpeg_mem_dest allocated the buffer, and destroying the compressor does not free it. The bytes
  // are copied out first.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// Walks from segment to segment instead of searching for bytes, so a marker lying inside a
// segment's data is not found. The default start of 2 skips SOI.
size_t FindMarker(const std::string& jpeg, unsigned char marker, size_t from) {
  size_t pos = from;
  while (pos + 4 <= jpeg.size()) {
    if (static_cast<unsigned char>(jpeg[pos]) != 0xff) return std::string::npos;
    const unsigned char m = static_cast<unsigned char>(jpeg[pos + 1]);
    if (m == marker) return pos;
    if (m == 0xda) return std::string::npos;  // entropy-coded data follows; not walked
    const size_t length =
        static_cast<unsigned char>(jpeg[pos + 2]) << 8 | static_cast<unsigned char>(jpeg[pos + 3]);
    // The length includes its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    pos += 2 + length;
  }
  return std::string::npos;
}

std::string DecoyJpeg(uint32_t width, uint32_t height, bool progressive) {
  std::string jpeg = EncodeJpeg(16, 16, progressive);
  const size_t sof = FindMarker(jpeg, progressive ? 0xc2 : 0xc0);
  if (sof == std::string::npos) return {};
  // The small frame header, copied into an APP1 segment right after SOI: what a naive scan finds first.
  const size_t sofLength =
      static_cast<unsigned char>(jpeg[sof + 2]) << 8 | static_cast<unsigned char>(jpeg[sof + 3]);
  // Copied before the size is patched below, so the decoy keeps saying 16x16.
  const std::string decoyBody = jpeg.substr(sof, 2 + sofLength);
  std::string app1 = "\xff\xe1";
  const size_t appLength = 2 + decoyBody.size();
  app1 += static_cast<char>(appLength >> 8);
  app1 += static_cast<char>(appLength & 0xff);
  app1 += decoyBody;
  // The real frame header claims the large size.
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  // In the frame header, height and width follow the marker, length and precision, at offsets 5
  // and 7. Each has 16 bits, high byte first: 30000 is 0x75, 0x30. Larger values would lose their
  // upper bits.
  jpeg[sof + 6] = static_cast<char>(height & 0xff);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xff);
  // The segment goes in last because sof is an offset into the string without it.
  return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

std::string ScanFloodJpeg(int copies) {
  std::string jpeg = EncodeJpeg(16, 16, true);
  // The last scan: from the last SOS marker to the EOI at the end.
  const size_t sos = jpeg.rfind("\xff\xda");
  // The encoder ends its output with the two-byte EOI, which must stay behind the copies.
  const size_t eoi = jpeg.size() - 2;
  if (sos == std::string::npos || sos >= eoi) return {};
  const std::string scan = jpeg.substr(sos, eoi - sos);
  std::string out = jpeg.substr(0, eoi);
  out.reserve(out.size() + scan.size() * copies + 2);
  // The original scan is still in place, so the scan occurs copies + 1 times. Tables defined
  // before it stay in force for the repeats.
  for (int i = 0; i < copies; ++i) out += scan;
  return out + "\xff\xd9";
}

}  // namespace hostile
