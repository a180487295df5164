// The picture decoder on sound pictures of every common layout and on hostile ones made here: chunks that
// run past the end of the file, a decoy frame header in front of a huge frame, floods of progressive scans,
// and decodes cut short by shutdown or by their time.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "hostile_pictures.h"
#include "platform/web/picture_decoder.h"

namespace {

const uint8_t* Pixel(const Picture& p, int x, int y) {
  return p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
}

TEST(PictureDecoder, DecodesEveryCommonLayoutToRgba) {
  struct Case {
    const char* what;
    std::string bytes;
    bool lossy;
    bool grey;
  };
  const Case cases[] = {
      {"PNG RGBA", hostile::EncodePng(5, 3, 6), false, false},
      {"PNG RGB", hostile::EncodePng(5, 3, 2), false, false},
      {"PNG 16-bit RGB", hostile::EncodePng(5, 3, 2, 16), false, false},
      {"PNG interlaced", hostile::EncodePng(5, 3, 6, 8, true), false, false},
      {"PNG grey", hostile::EncodePng(5, 3, 0), false, true},
      {"PNG grey and alpha", hostile::EncodePng(5, 3, 4), false, true},
      {"JPEG baseline", hostile::EncodeJpeg(5, 3, false), true, false},
      {"JPEG progressive", hostile::EncodeJpeg(5, 3, true), true, false},
      {"JPEG grey", hostile::EncodeJpeg(5, 3, false, 1), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const PictureResult r = DecodePicture(c.bytes, 64);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.picture->width, 5);
    ASSERT_EQ(r.picture->height, 3);
    ASSERT_EQ(r.picture->rgba.size(), 5u * 3 * 4);
    const uint8_t* p = Pixel(*r.picture, 4, 2);  // (160, 120, 200) in colour, 160 in grey
    const int tolerance = c.lossy ? 28 : 0;      // chroma is subsampled on so small a picture
    EXPECT_NEAR(p[0], 160, tolerance);
    EXPECT_NEAR(p[1], c.grey ? 160 : 120, tolerance);
    EXPECT_NEAR(p[2], c.grey ? 160 : 200, tolerance);
    EXPECT_EQ(p[3], 255);
  }

  // A palette with a transparent entry: index 0 becomes a clear pixel, index 1 opaque red.
  const PictureResult palette = DecodePicture(hostile::EncodePng(4, 1, 3, 2), 64);
  ASSERT_TRUE(palette.ok) << palette.error;
  EXPECT_EQ(Pixel(*palette.picture, 0, 0)[3], 0);
  const uint8_t* red = Pixel(*palette.picture, 1, 0);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(red[3], 255);
}

TEST(PictureDecoder, AChunkThatRunsPastTheEndIsAnErrorNotAnEndlessDecode) {
  const std::string header = hostile::PngHeader(1, 1);
  // A chunk header whose length claims far more than the file holds.
  auto overlong = [](const char* type, uint32_t claimed, const std::string& some) {
    std::string c = {static_cast<char>(claimed >> 24), static_cast<char>(claimed >> 16),
                     static_cast<char>(claimed >> 8), static_cast<char>(claimed)};
    return c + type + some;
  };
  const std::string idat = hostile::EncodePng(1, 1, 6).substr(header.size());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"tIME longer than the file (86 bytes)", header + overlong("tIME", 4000, std::string(45, '\x07'))},
      {"gAMA longer than the file (59 bytes)",
       header + overlong("gAMA", 0x7ffffff0, std::string(18, '\x01'))},
      {"IDAT cut in its middle", header + idat.substr(0, idat.size() / 2)},
      {"header only", header},
      {"signature only", header.substr(0, 8)},
      {"IHDR cut", header.substr(0, 20)},
  };
  EXPECT_EQ(cases[0].bytes.size(), 86u);
  EXPECT_EQ(cases[1].bytes.size(), 59u);
  for (const Case& c : cases) {
    const PictureResult r = DecodePicture(c.bytes, 64);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find("cannot decode the picture"), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(PictureDecoder, TheSizeCheckHoldsForTheFrameThatIsReallyDecoded) {
  // Too large each way, refused from the frame header before any pixel is allocated.
  const PictureResult png = DecodePicture(hostile::PngHeader(4096, 1) + hostile::PngChunk("IEND", ""), 2048);
  EXPECT_FALSE(png.ok);

  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const std::string decoy = hostile::DecoyJpeg(30000, 30000, progressive);
    ASSERT_FALSE(decoy.empty());
    const PictureResult r = DecodePicture(decoy, 2048);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("30000x30000"), std::string::npos) << r.error;
  }

  // With the size cap out of the way, the decoder's own memory limit still refuses the huge frame.
  PictureLimits wide;
  wide.maxPixels = 30000;
  wide.maxDecoderBytes = 64L * 1024 * 1024;
  const PictureResult r = DecodePicture(hostile::DecoyJpeg(30000, 30000, true), wide);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("cannot decode the picture"), std::string::npos) << r.error;
}

TEST(PictureDecoder, ScansTimeAndShutdownBoundEveryDecode) {
  const std::string flood = hostile::ScanFloodJpeg(20000);
  ASSERT_FALSE(flood.empty());
  const PictureResult flooded = DecodePicture(flood, 2048);
  EXPECT_FALSE(flooded.ok);
  EXPECT_NE(flooded.error.find("cannot decode the picture"), std::string::npos) << flooded.error;

  // A sound progressive picture has about ten scans: over a limit of three, it is refused for its scans.
  PictureLimits fewScans;
  fewScans.maxScans = 3;
  const PictureResult scans = DecodePicture(hostile::EncodeJpeg(64, 64, true), fewScans);
  EXPECT_FALSE(scans.ok);
  EXPECT_NE(scans.error.find("more than 3 scans"), std::string::npos) << scans.error;

  const std::string png = hostile::EncodePng(64, 64, 6);
  const std::string jpeg = hostile::EncodeJpeg(64, 64, false);
  for (const std::string* bytes : {&png, &jpeg}) {
    std::atomic<bool> stop{true};
    PictureLimits cancelled;
    cancelled.cancel = &stop;
    const PictureResult c = DecodePicture(*bytes, cancelled);
    EXPECT_FALSE(c.ok);
    EXPECT_NE(c.error.find("cancelled"), std::string::npos) << c.error;

    PictureLimits noTime;
    noTime.maxSeconds = -1;
    const PictureResult t = DecodePicture(*bytes, noTime);
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.error.find("longer than"), std::string::npos) << t.error;
  }
}

TEST(PictureDecoder, TextThatIsNoPictureIsRefused) {
  for (const std::string& bytes : {std::string(), std::string("GIF89a"), std::string("\xff\xd8\xff", 3)}) {
    const PictureResult r = DecodePicture(bytes, 64);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
