// Mipmaps made on the CPU: the halving of odd sizes, and a minified picture that samples them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/sdl/gl/gl_mipmaps.h"

#include "render_fixture.h"

namespace {

struct HalveCase {
  int width, height;
  std::vector<uint8_t> red;  // one red value a pixel, row by row; green, blue and alpha are 255 - red
  std::vector<uint8_t> expected;
};

TEST(GlMipmaps, HalvingAveragesEachBlockAndFoldsAnOddEdgeIn) {
  const HalveCase cases[] = {
      {2, 2, {0, 100, 200, 100}, {100}},
      // An odd width: the last column joins the pair before it (0, 30, 60 -> 30).
      {3, 1, {0, 30, 60}, {30}},
      {5, 1, {10, 20, 30, 40, 50}, {15, 40}},
      // An odd height: the last row joins the pair above it.
      {1, 3, {0, 90, 30}, {40}},
      {3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 90}, {18}},
      {1, 1, {77}, {77}},
      {4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, {0, 100}},
  };
  for (const HalveCase& c : cases) {
    std::vector<uint8_t> src;
    for (uint8_t r : c.red) src.insert(src.end(), {r, uint8_t(255 - r), uint8_t(255 - r), uint8_t(255 - r)});
    std::vector<uint8_t> dst(c.expected.size() * 4, 0xEE);
    HalveRgba(c.width, c.height, src.data(), dst.data());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(dst[i * 4], c.expected[i]) << c.width << "x" << c.height << " pixel " << i;
      EXPECT_EQ(dst[i * 4 + 1], 255 - c.expected[i]) << c.width << "x" << c.height << " pixel " << i;
      EXPECT_EQ(dst[i * 4 + 3], 255 - c.expected[i]) << c.width << "x" << c.height << " pixel " << i;
    }
  }
}

// Larger pictures of every parity against the plain definition: each output pixel the rounded mean of
// its 2x2 block, an odd last row or column folded into the block before it.
TEST(GlMipmaps, HalvingMatchesTheBlockMeansAtEverySize) {
  for (auto [width, height] : {std::pair{8, 6}, {7, 6}, {6, 7}, {9, 9}, {1, 8}, {8, 1}, {2, 3}}) {
    std::vector<uint8_t> src(size_t(width) * height * 4);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t((i * 2654435761u) >> 13);
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> dst(size_t(w) * h * 4);
    HalveRgba(width, height, src.data(), dst.data());
    auto range = [](int out, int count, int size) {
      const int first = std::min(2 * out, size - 1);
      int last = std::min(2 * out + 1, size - 1);
      if (out == count - 1) last = size - 1;
      return std::pair{first, last};
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          auto [x0, x1] = range(x, w, width);
          auto [y0, y1] = range(y, h, height);
          unsigned sum = 0, n = 0;
          for (int yy = y0; yy <= y1; ++yy)
            for (int xx = x0; xx <= x1; ++xx, ++n) sum += src[(size_t(yy) * width + xx) * 4 + c];
          ASSERT_EQ(dst[(size_t(y) * w + x) * 4 + c], (sum + n / 2) / n)
              << width << "x" << height << " at " << x << "," << y << " channel " << c;
        }
  }
}

// The levels a picture drawn at a size never samples: halvings while both sides stay at least as large as
// drawn (a hair under counts, as float sizes wobble), never down past 1x1.
TEST(GlMipmaps, LevelsLeftOutAreThoseLargerThanTheSizeDrawn) {
  struct Case {
    int width, height;
    float drawnWidth, drawnHeight;
    int unsampled;
  } const cases[] = {
      {150, 150, 75, 75, 1},       // exactly half
      {150, 150, 75.2f, 75, 0},    // a fifth of a pixel more needs level 0
      {150, 150, 74.999f, 75, 1},  // float noise
      {192, 192, 42, 42, 2},       // 48 still covers 42
      {1000, 360, 501.3f, 180.5f, 0},
      {260, 240, 104, 96, 1},  // the narrower side decides
      {48, 170, 19, 68, 1},
      {48, 170, 19, 90, 0},
      {64, 64, 0, 0, 6},      // down to the 1x1 level, no further
      {64, 1, 8, 1, 3},       // a strip keeps its one row
      {64, 64, 200, 200, 0},  // drawn larger than the picture
      {64, 64, std::numeric_limits<float>::quiet_NaN(), 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MipLevelsUnsampled(c.width, c.height, c.drawnWidth, c.drawnHeight), c.unsampled)
        << c.width << "x" << c.height << " drawn " << c.drawnWidth << "x" << c.drawnHeight;
}

// A picture keeps fewer channels only when they hold every pixel exactly (premultiplied pixels).
TEST(GlMipmaps, GreysKeepGreyAndAlphaAndWhitesAlphaAlone) {
  struct Case {
    const char* what;
    std::vector<uint8_t> rgba;
    TexelChannels channels;
  } const cases[] = {
      {"white at every coverage", {255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 0}, TexelChannels::Alpha},
      {"greys", {255, 255, 255, 255, 60, 60, 60, 200, 0, 0, 0, 0}, TexelChannels::GreyAlpha},
      {"opaque grey", {128, 128, 128, 255}, TexelChannels::GreyAlpha},
      {"one tinted pixel last", {128, 128, 128, 128, 128, 128, 129, 128}, TexelChannels::Rgba},
      {"a colour", {240, 81, 140, 255}, TexelChannels::Rgba},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChannelsHolding(c.rgba.data(), c.rgba.size() / 4), c.channels) << c.what;
}

// Leaving levels out keeps the rest of the chain as it was: level 0 of the texture is the picture halved
// that many times, and the chain goes on from there down to 1x1.
TEST_F(RenderTest, ATextureWithoutItsLargestLevelsHoldsTheSameSmallerOnes) {
  constexpr int kWidth = 13, kHeight = 6;
  std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 2654435761u) >> 11);
  std::vector<uint8_t> half(size_t(6) * 3 * 4), quarter(size_t(3) * 1 * 4);
  HalveRgba(kWidth, kHeight, rgba.data(), half.data());
  HalveRgba(6, 3, half.data(), quarter.data());
  for (int leaveOut : {1, 2, 9}) {
    uint32_t texture = 0;
    UploadRgbaMipmapped(&texture, kWidth, kHeight, rgba.data(), leaveOut);
    ASSERT_NE(texture, 0u);
    const int kept = std::min(leaveOut, MipLevels(kWidth, kHeight) - 1);
    const std::vector<uint8_t>& want = kept == 1 ? half : quarter;
    GLint w = 0, h = 0, maxLevel = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(w, MipLevelSize(kWidth, kept)) << leaveOut;
    EXPECT_EQ(h, MipLevelSize(kHeight, kept)) << leaveOut;
    EXPECT_EQ(maxLevel, MipLevels(kWidth, kHeight) - 1 - kept) << leaveOut;
    if (kept <= 2) {
      std::vector<uint8_t> got(size_t(w) * h * 4);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
      EXPECT_EQ(got, want) << leaveOut;
    }
    glDeleteTextures(1, &texture);
  }
}

// A black and white checkerboard of single pixels, shrunk far below its size, reads as grey only if
// the smaller levels exist and hold the averages (level 0 alone gives black or white, a missing chain an
// incomplete texture, which samples black).
TEST_F(RenderTest, AMinifiedPictureSamplesItsMipmaps) {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t v = (x + y) % 2 ? 255 : 0;
      uint8_t* p = &rgba[(size_t(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  GlTexture picture;
  picture.Upload(kSize, kSize, rgba.data());
  // Drawn into a 7x7 corner of the target, each pixel covers about 9x9 texels. Pixel (1, 1) samples
  // level 0 away from a texel corner, where its four texels are not half black and half white.
  RenderedImage image = Render(GlCamera{}, [&](GlMeshRenderer& r) {
    glViewport(0, 0, 7, 7);
    r.DrawPicture(picture, GlPictureFit::Stretch);
  });
  const float fx = 1.5f / float(image.width), fy = 1 - 1.5f / float(image.height);
  const glm::vec4 c = PixelAt(image, fx, fy);
  EXPECT_NEAR(c.r, 0.5f, 0.08f);
  EXPECT_NEAR(c.g, 0.5f, 0.08f);
}

}  // namespace
