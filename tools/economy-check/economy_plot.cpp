/*
 * Draws an economy projection as a PNG with two stacked charts, coins above and diamonds below,
 * each setting earnings by level against the wardrobe price. Panel scales levels and amounts to
 * pixels and paints through Canvas, an in-memory RGBA buffer that clips whatever falls outside it.
 * Fonts serve only the labels, so when they cannot be loaded the charts are still drawn and
 * written, just without text.
 */
#include "economy_plot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/world/rgba_png.h"

namespace {

constexpr int kWidth = 1200, kHeight = 1000;

struct Rgb {
  uint8_t r, g, b;
};

class Canvas {
 public:
  // Filling with 255 gives opaque white. Blend never writes the fourth byte, so the picture stays
  // opaque.
  Canvas() : rgba_(static_cast<size_t>(kWidth * kHeight * 4), 255) {}

  // Paints a square of 2 * radius + 1 pixels a side: radius 0 is one pixel, radius 1 is 3 by 3.
  void Dot(int x, int y, Rgb c, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) Put(x + dx, y + dy, c);
  }
  void Line(double x0, double y0, double x1, double y1, Rgb c, int radius = 1) {
    // Counting steps along the longer axis leaves no gaps: (0,0) to (10,4) takes 11 steps. The
    // extra 1 also avoids dividing by zero when both ends coincide.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
          static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c, radius);
    }
  }
  void Dashed(double x0, double y, double x1, Rgb c) {
    // A dash starts every 16 pixels and runs for 9, the last one cut at x1: from 0 to 20 gives 0-9
    // and 16-20.
    for (double x = x0; x < x1; x += 16) Line(x, y, std::min(x + 9, x1), y, c, 1);
  }
  // Text with its top-left corner at (x, y).
  void Label(TTF_Font* font, const std::string& text, int x, int y, Rgb c) {
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!rendered) return;
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which the pixel reads below rely
    // on. Rows are stepped by pitch because they may be padded.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return;
    for (int row = 0; row < s->h; ++row)
      for (int col = 0; col < s->w; ++col) {
        const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + col * 4;
        Blend(x + col, y + row, Rgb{px[0], px[1], px[2]}, px[3]);
      }
    SDL_FreeSurface(s);
  }
  const std::vector<uint8_t>& Pixels() const { return rgba_; }

 private:
  void Put(int x, int y, Rgb c) { Blend(x, y, c, 255); }
  void Blend(int x, int y, Rgb c, uint8_t a) {
    // All drawing ends here, so this one test lets callers pass coordinates outside the canvas.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    uint8_t* p = &rgba_[static_cast<size_t>((y * kWidth + x) * 4)];
    // Integer mix by alpha: 60 over 255 at alpha 128 gives (7680 + 32385) / 255 = 157.
    p[0] = static_cast<uint8_t>((c.r * a + p[0] * (255 - a)) / 255);
    p[1] = static_cast<uint8_t>((c.g * a + p[1] * (255 - a)) / 255);
    p[2] = static_cast<uint8_t>((c.b * a + p[2] * (255 - a)) / 255);
  }
  std::vector<uint8_t> rgba_;
};

const Rgb kInk{60, 40, 60}, kGrid{225, 215, 225}, kCoin{230, 150, 20}, kDiamond{60, 140, 230},
    kPrice{200, 40, 90};

// One panel: earnings per level against the wardrobe's price, in the rectangle (left, top) .. (right,
// bottom).
void Panel(Canvas& canvas, TTF_Font* font, TTF_Font* small, const EconomyProjection& p, bool diamonds,
           int top, int bottom) {
  const int left = 120, right = kWidth - 40;
  const int64_t price = diamonds ? p.wardrobeDiamonds : p.wardrobeCoins;
  int64_t most = price;
  for (const EconomyPoint& point : p.byLevel) most = std::max(most, diamonds ? point.diamonds : point.coins);
  // Leaves 8 % of headroom above the highest value. The added 1 keeps the scale positive when
  // everything is zero, so Y does not divide by zero and the logarithm below stays finite.
  const double yMax = static_cast<double>(most) * 1.08 + 1;
  const int levels = static_cast<int>(p.byLevel.size());
  auto X = [&](double level) { return left + (right - left) * level / std::max(levels, 1); };
  // Pixel rows grow downwards, so zero sits at bottom and larger values move up.
  auto Y = [&](double value) { return bottom - (bottom - top) * value / yMax; };

  for (int level = 0; level <= levels; level += 10) {
    canvas.Line(X(level), top, X(level), bottom, kGrid, 0);
    canvas.Label(small, std::to_string(level), static_cast<int>(X(level)) - 10, bottom + 8, kInk);
  }
  // The largest power of ten not above half the scale, and at least 1. A top value of 5000 gives
  // yMax 5401, half is 2700.5, so lines fall every 1000.
  const int64_t step =
      std::max<int64_t>(1, static_cast<int64_t>(std::pow(10, std::floor(std::log10(yMax / 2)))));
  for (int64_t v = 0; v < yMax; v += step) {
    canvas.Line(left, Y(static_cast<double>(v)), right, Y(static_cast<double>(v)), kGrid, 0);
    canvas.Label(small, std::to_string(v), 10, static_cast<int>(Y(static_cast<double>(v))) - 10, kInk);
  }
  canvas.Line(left, top, left, bottom, kInk, 1);
  canvas.Line(left, bottom, right, bottom, kInk, 1);

  canvas.Line(left, Y(static_cast<double>(price)), right, Y(static_cast<double>(price)), kPrice, 1);
  canvas.Dashed(left, Y(0.6 * static_cast<double>(price)), right, kPrice);
  const Rgb curve = diamonds ? kDiamond : kCoin;
  // The curve starts from zero earnings at level 0 and joins points in stored order, so byLevel
  // has to be sorted by level.
  double lastX = X(0), lastY = Y(0);
  for (const EconomyPoint& point : p.byLevel) {
    const double x = X(point.level), y = Y(static_cast<double>(diamonds ? point.diamonds : point.coins));
    canvas.Line(lastX, lastY, x, y, curve, 2);
    lastX = x;
    lastY = y;
  }
  const std::string what = diamonds ? "Diamonds" : "Coins";
  canvas.Label(font, what + " earned by level (perfect looks, daily bonus, no videos)", left + 10, top - 44,
               curve);
  canvas.Label(small, "wardrobe price " + std::to_string(price), right - 260,
               static_cast<int>(Y(static_cast<double>(price))) - 26, kPrice);
  canvas.Label(small, "60 %", right - 60, static_cast<int>(Y(0.6 * static_cast<double>(price))) - 26, kPrice);
}

}  // namespace

bool WriteEconomyPlot(const EconomyProjection& projection, const std::string& path, std::string* error) {
  // WasInit is tested first so that a library already started by the caller is not started again.
  const bool started = TTF_WasInit() || TTF_Init() == 0;
  const std::string fontPath = std::string(VELVETINE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf";
  TTF_Font* font = started ? TTF_OpenFont(fontPath.c_str(), 26) : nullptr;
  TTF_Font* small = started ? TTF_OpenFont(fontPath.c_str(), 18) : nullptr;
  Canvas canvas;
  // The 120 rows between the panels hold the upper one's level numbers and the lower one's title,
  // drawn 44 above its top.
  Panel(canvas, font, small, projection, false, 70, 440);
  Panel(canvas, font, small, projection, true, 560, 930);
  canvas.Label(small, "levels completed", kWidth / 2 - 70, kHeight - 34, kInk);
  if (font) TTF_CloseFont(font);
  if (small) TTF_CloseFont(small);
  return WriteRgbaPng(path, kWidth, kHeight, canvas.Pixels(), error);
}
