/*
 * Fills an RGBA picture by computing a colour for each texel from its physical position on the
 * cloth, so motifs keep their size whatever the picture's resolution. PaintRegions maps texels to
 * positions, takes a colour from PatternColor or another fill, then lays trims on top.
 * PatternColor stacks layers with Over, their strength mostly coming from signed distances that
 * Cover turns into soft edges. Scattered motifs hash their cell coordinates instead of drawing
 * from a generator, so no state passes between texels and row bands can be painted on separate
 * threads.
 */
#include "art/pattern_painter.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "art/art_color.h"
#include "art/art_jobs.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Coverage from a signed distance (negative inside).
float Cover(float d, float aa) {
  return 1.0f - Smooth(-aa, aa, d);
}

// Subtracting the floor keeps the result non-negative for negative x too: -0.25 gives 0.75.
// Positions left of a piece's centre are negative, and a truncating remainder would mirror the
// pattern there.
float Fract(float x) {
  return x - std::floor(x);
}

// Coverage of the first half of a repeating band of period p along coordinate x.
float Band(float x, float p, float duty, float aa) {
  float f = Fract(x / p) * p;
  float w = duty * p;
  float d = std::max(-f, f - w);               // inside [0, w]
  // Late in a period the nearest band is the one about to start. With p 0.04, duty 0.5 and f
  // 0.039, d is 0.019 but d2 is 0.001, which softens the next band's leading edge.
  float d2 = std::max(-(f - p), (f - p) - w);  // the next band wrapping around
  return Cover(std::min(d, d2), aa);
}

float ValueNoise(float x, float y, int salt) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  // Easing the fractions flattens the slope at cell borders, so the lattice does not show as
  // creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = CellHash(ix, iy, salt), b = CellHash(ix + 1, iy, salt);
  float c = CellHash(ix, iy + 1, salt), d = CellHash(ix + 1, iy + 1, salt);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

float HeartDistance(glm::vec2 p) {
  // Heart of height about 1 around the origin, point down.
  p.x = std::fabs(p.x);
  p.y = -p.y + 0.45f;
  // Beyond the line x + y = 1 the outline is an arc around (0.25, 0.75); below it, the straight
  // side x = y, with the notch at (0, 1) as the other candidate. Folding x first lets one half
  // serve both.
  if (p.y + p.x > 1.0f) {
    return std::sqrt(glm::dot(p - glm::vec2(0.25f, 0.75f), p - glm::vec2(0.25f, 0.75f))) -
           std::sqrt(2.0f) / 4.0f;
  }
  float a = glm::dot(p - glm::vec2(0.0f, 1.0f), p - glm::vec2(0.0f, 1.0f));
  float m = 0.5f * std::max(p.x + p.y, 0.0f);
  float b = glm::dot(p - glm::vec2(m), p - glm::vec2(m));
  return std::sqrt(std::min(a, b)) * (p.x - p.y > 0 ? 1.0f : -1.0f) * 0.7f;
}

float StarDistance(glm::vec2 p, float r, float inner) {
  float ang = std::atan2(p.x, p.y);
  float seg = 2 * kPi / 5;
  // Folds the angle into one of five 72 degree sectors, with 0 at a tip. The added 10.5 sectors
  // keep fmod's operand positive, since atan2 goes down to -2.5 sectors, and the half puts a tip
  // on the +y axis.
  float a = std::fmod(ang + seg * 10.5f, seg) - seg / 2;
  float len = glm::length(p);
  // Radius of the star outline at this angle, linear between tip and notch.
  float k = std::fabs(a) / (seg / 2);
  float edge = glm::mix(r, r * inner, k);
  // The radial gap is longer than the true distance to the slanted side, so it is scaled down to
  // keep the soft edge from becoming too thin.
  return (len - edge) * 0.6f;
}

// Only the colour is blended: dst keeps its alpha and src's alpha is ignored. Clamping lets
// callers pass summed strengths.
glm::vec4 Over(const glm::vec4& dst, const glm::vec4& src, float alpha) {
  return glm::vec4(glm::mix(glm::vec3(dst), glm::vec3(src), std::clamp(alpha, 0.0f, 1.0f)), dst.a);
}

// Hexagonal grid: nearest cell centre to (x, y) for spacing s, with its cell id.
glm::vec2 HexCell(float x, float y, float s, int& cx, int& cy) {
  // With rows 0.866 s apart and odd rows shifted by s / 2, neighbours in adjacent rows are also
  // about s apart. Three rows of two candidates are compared because the nearest centre may lie in
  // the row above or below.
  float rowH = s * 0.866f;
  int row = int(std::floor(y / rowH));
  float best = 1e9f;
  glm::vec2 bestC(0);
  for (int dr = -1; dr <= 1; ++dr) {
    int r = row + dr;
    float off = (r & 1) ? s * 0.5f : 0.0f;
    int col = int(std::floor((x - off) / s));
    for (int dc = 0; dc <= 1; ++dc) {
      glm::vec2 c(float(col + dc) * s + off, (float(r) + 0.5f) * rowH);
      float d = glm::distance(c, glm::vec2(x, y));
      if (d < best) {
        best = d;
        bestC = c;
        cx = col + dc;
        cy = r;
      }
    }
  }
  return bestC;
}

glm::vec4 Floral(const ItemLook& look, float x, float y, float aa, float seed) {
  float s = 0.075f * look.patternScale;
  glm::vec4 c = look.primary;
  glm::vec4 leaf = MixColor(glm::vec4(0.36f, 0.62f, 0.38f, 1), look.primary, 0.25f);
  int gx = int(std::floor(x / s)), gy = int(std::floor(y / s));
  int salt = int(seed * 97.0f);
  // Flowers spill out of their cells, so the neighbours are scanned too. The fixed scan order
  // makes overlapping flowers stack the same way from whichever cell a texel looks; otherwise
  // overlaps would break at cell borders.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = gx + dx, cy = gy + dy;
      float h1 = CellHash(cx, cy, 11 + salt), h2 = CellHash(cx, cy, 23 + salt),
            h3 = CellHash(cx, cy, 37 + salt);
      glm::vec2 centre((float(cx) + 0.2f + 0.6f * h1) * s, (float(cy) + 0.2f + 0.6f * h2) * s);
      glm::vec2 q = glm::vec2(x, y) - centre;
      // The cutoff is about 0.67 s. The largest flower has big = 0.36 s and its leaves reach 1.75
      // times that, 0.63 s, so enlarging either means raising this limit.
      if (glm::dot(q, q) > 0.45f * s * s) continue;  // beyond this flower's leaves
      float big = (0.22f + 0.14f * h3) * s;
      // Two leaves.
      for (int l = 0; l < 2; ++l) {
        float la = h3 * 6.28f + float(l) * 2.6f;
        glm::vec2 dir(std::cos(la), std::sin(la));
        glm::vec2 lp = q - dir * big * 1.15f;
        glm::vec2 lr(glm::dot(lp, dir), glm::dot(lp, glm::vec2(-dir.y, dir.x)));
        // The ellipse distance is in units of the leaf's radii, so it is multiplied by the short
        // radius below to be comparable with aa.
        float d = glm::length(lr / glm::vec2(big * 0.6f, big * 0.25f)) - 1.0f;
        c = Over(c, leaf, Cover(d * big * 0.25f, aa));
      }
      float r = glm::length(q);
      if (r > big * 1.1f) continue;
      float ang = std::atan2(q.y, q.x) + h1 * 6.28f;
      // The absolute cosine repeats every 72 degrees, giving five petals that meet without a seam
      // where atan2 wraps. The radius runs from 0.55 to 1 times big, inside the 1.1 cutoff above.
      float petal = big * (0.55f + 0.45f * std::fabs(std::cos(2.5f * ang)));
      c = Over(c, look.secondary, Cover(r - petal, aa));
      // Petal shading towards the centre, then the heart of the flower.
      c = Over(c, Lighten(look.secondary, 0.35f),
               0.5f * Cover(r - petal * 0.55f, aa) * Cover(-(r - petal * 0.3f), aa));
      c = Over(c, look.accent, Cover(r - big * 0.22f, aa));
    }
  }
  return c;
}

glm::vec4 Leopard(const ItemLook& look, float x, float y, float aa, float seed) {
  float s = 0.045f * look.patternScale;
  glm::vec4 c = look.primary;
  int gx = int(std::floor(x / s)), gy = int(std::floor(y / s));
  int salt = int(seed * 53.0f);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = gx + dx, cy = gy + dy;
      glm::vec2 centre((float(cx) + 0.25f + 0.5f * CellHash(cx, cy, 5 + salt)) * s,
                       (float(cy) + 0.25f + 0.5f * CellHash(cx, cy, 9 + salt)) * s);
      glm::vec2 q = glm::vec2(x, y) - centre;
      // The cutoff is 0.6 s. The widest ring ends at 0.36 s + 0.07 s, stretched by a wobble of up
      // to 1.25 to about 0.54 s.
      if (glm::dot(q, q) > 0.36f * s * s) continue;  // beyond this rosette
      float ang = std::atan2(q.y, q.x);
      float wob = 1.0f + 0.25f * std::sin(ang * 3.0f + CellHash(cx, cy, 3) * 6.0f);
      float r = glm::length(q) / wob;
      float R = s * (0.26f + 0.1f * CellHash(cx, cy, 7));
      c = Over(c, MixColor(look.primary, look.accent, 0.6f), Cover(r - R * 0.8f, aa));
      // Broken ring.
      float gap = std::sin(ang * 2.5f + CellHash(cx, cy, 13) * 6.0f);
      float ring = std::fabs(r - R) - s * 0.07f;
      // The ring fades out as the sine drops from -0.1 to -0.4, which leaves the gaps.
      c = Over(c, look.secondary, Cover(ring, aa) * Smooth(-0.4f, -0.1f, gap));
    }
  }
  return c;
}

}  // namespace

float CellHash(int x, int y, int salt) {
  // Unsigned arithmetic makes negative cells and overflow wrap in a defined way. The last step
  // keeps 24 bits, which a float holds exactly, so both 0 and 1 can be returned.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xffffffu) / float(0xffffff);
}

namespace {

enum class Pattern {
  Solid,
  Stripes,
  VStripes,
  Dots,
  Check,
  Plaid,
  Floral,
  Gradient,
  Sequin,
  Hearts,
  Stars,
  Chevron,
  Denim,
  Leopard,
  Lace,
  Knit
};

// The pattern named by the look, told apart by a few characters so painting stays cheap per texel.
Pattern PatternOf(const std::string& p) {
  // The cases below read up to p[2], so shorter names must leave here. Since only a few letters
  // are tested, an unknown name can still land on a pattern: "spots" would give Sequin.
  if (p.size() < 3) return Pattern::Solid;
  switch (p[0]) {
    case 's':
      if (p[1] == 'o') return Pattern::Solid;
      if (p[1] == 't') return p[2] == 'r' ? Pattern::Stripes : Pattern::Stars;
      return Pattern::Sequin;
    case 'v':
      return Pattern::VStripes;
    case 'd':
      return p[1] == 'o' ? Pattern::Dots : Pattern::Denim;
    case 'c':
      return p[2] == 'e' ? Pattern::Check : Pattern::Chevron;
    case 'p':
      return Pattern::Plaid;
    case 'f':
      return Pattern::Floral;
    case 'g':
      return Pattern::Gradient;
    case 'h':
      return Pattern::Hearts;
    case 'l':
      return p[1] == 'e' ? Pattern::Leopard : Pattern::Lace;
    case 'k':
      return Pattern::Knit;
    default:
      return Pattern::Solid;
  }
}

}  // namespace

// Only Dots, Floral and Leopard use seed, and only Gradient uses lv. patternScale sets repeat
// lengths that x and y are divided by, so it must be above zero.
glm::vec4 PatternColor(const ItemLook& look, float x, float y, float lv, float aa, float seed) {
  const Pattern p = PatternOf(look.pattern);
  float sc = look.patternScale;
  glm::vec4 base = look.primary;
  if (p == Pattern::Solid) return base;
  if (p == Pattern::Stripes) return Over(base, look.secondary, Band(y, 0.045f * sc, 0.45f, aa));
  if (p == Pattern::VStripes) return Over(base, look.secondary, Band(x, 0.03f * sc, 0.4f, aa));
  if (p == Pattern::Dots) {
    int cx, cy;
    // The seed shift has to match the one in the distance below, or dots would be cut off at cell
    // borders.
    glm::vec2 c = HexCell(x, y + seed * 0.01f, 0.04f * sc, cx, cy);
    return Over(base, look.secondary,
                Cover(glm::distance(c, glm::vec2(x, y + seed * 0.01f)) - 0.0095f * sc, aa));
  }
  if (p == Pattern::Check) {
    float bx = Band(x, 0.03f * sc, 0.5f, aa), by = Band(y, 0.03f * sc, 0.5f, aa);
    // One band gives half strength and a crossing gives full strength, which the next layer
    // darkens.
    glm::vec4 c = Over(base, look.secondary, 0.5f * (bx + by));
    return Over(c, Darken(look.secondary, 0.1f), bx * by * 0.6f);
  }
  if (p == Pattern::Plaid) {
    float P = 0.085f * sc;
    float bx = Band(x, P, 0.35f, aa), by = Band(y, P, 0.35f, aa);
    glm::vec4 c = Over(base, look.secondary, 0.45f * (bx + by));
    c = Over(c, Darken(look.secondary, 0.35f), bx * by * 0.5f);
    // The shift puts the thin line at 0.4 to 0.46 of the period, just past the broad band that
    // ends at 0.35.
    float lx = Band(x + P * 0.6f, P, 0.06f, aa), ly = Band(y + P * 0.6f, P, 0.06f, aa);
    return Over(c, look.accent, 0.9f * std::max(lx, ly));
  }
  if (p == Pattern::Floral) return Floral(look, x, y, aa, seed);
  if (p == Pattern::Gradient) return MixColor(look.primary, look.secondary, Smooth(0.0f, 1.0f, lv));
  if (p == Pattern::Sequin) {
    float s = 0.013f * sc;
    int cx, cy;
    glm::vec2 c = HexCell(x, y, s, cx, cy);
    float h = CellHash(cx, cy, 77);
    float d = glm::distance(c, glm::vec2(x, y)) - s * 0.46f;
    // About one disc in eight takes the secondary colour; the rest vary in lightness by their
    // hash.
    glm::vec4 disc = h > 0.88f ? look.secondary : Lighten(base, 0.08f + 0.18f * h);
    glm::vec4 out = Over(Darken(base, 0.18f), disc, Cover(d, aa * 0.7f));
    // A glint on some discs.
    glm::vec2 g = glm::vec2(x, y) - (c + glm::vec2(-s * 0.12f, -s * 0.12f));
    return Over(out, glm::vec4(1), (h > 0.6f ? 0.7f : 0.0f) * Cover(glm::length(g) - s * 0.12f, aa * 0.7f));
  }
  if (p == Pattern::Hearts) {
    int cx, cy;
    glm::vec2 c = HexCell(x, y, 0.05f * sc, cx, cy);
    // The heart is measured at unit size, so its distance is scaled back by the same factor before
    // Cover compares it with aa.
    glm::vec2 q = (glm::vec2(x, y) - c) / (0.016f * sc);
    return Over(base, look.secondary, Cover(HeartDistance(glm::vec2(q.x, -q.y)) * 0.016f * sc, aa));
  }
  if (p == Pattern::Stars) {
    int cx, cy;
    glm::vec2 c = HexCell(x, y, 0.05f * sc, cx, cy);
    float r = (CellHash(cx, cy, 3) > 0.5f ? 0.013f : 0.009f) * sc;
    glm::vec2 q = glm::vec2(x, y) - c;
    q.y = -q.y;
    return Over(base, look.secondary, Cover(StarDistance(q, r, 0.45f), aa));
  }
  if (p == Pattern::Chevron) {
    float P = 0.04f * sc;
    // The offset falls from P / 2 at the period's borders to 0 in its middle, bending straight
    // bands into a zigzag.
    float zig = std::fabs(Fract(x / P) - 0.5f) * P;
    return Over(base, look.secondary, Band(y + zig, P * 0.7f, 0.42f, aa));
  }
  if (p == Pattern::Denim) {
    // The first noise is stretched along y into streaks and the second adds fine grain. The
    // weights sum to 1, keeping n within 0..1. These sizes ignore patternScale.
    float n = ValueNoise(x / 0.012f, y / 0.05f, 5) * 0.6f + ValueNoise(x / 0.004f, y / 0.004f, 9) * 0.4f;
    glm::vec4 c = MixColor(Darken(base, 0.12f), Lighten(base, 0.18f), n);
    float twill = Band(x + y, 0.005f, 0.5f, std::max(aa, 0.0012f));
    c = Over(c, Lighten(base, 0.25f), 0.18f * twill);
    return c;
  }
  if (p == Pattern::Leopard) return Leopard(look, x, y, aa, seed);
  if (p == Pattern::Lace) {
    float s = 0.03f * sc;
    int cx, cy;
    glm::vec2 c = HexCell(x, y, s, cx, cy);
    float r = glm::distance(c, glm::vec2(x, y));
    float ring = std::fabs(r - s * 0.3f) - s * 0.045f;
    float petals =
        std::fabs(r - s * 0.13f * (1.0f + 0.35f * std::cos(6 * std::atan2(y - c.y, x - c.x)))) - s * 0.03f;
    glm::vec4 out = Over(base, look.secondary, 0.85f * Cover(ring, aa));
    out = Over(out, look.secondary, 0.85f * Cover(petals, aa));
    return Over(out, Darken(base, 0.18f), 0.6f * Cover(r - s * 0.06f, aa));
  }
  if (p == Pattern::Knit) {
    float P = 0.014f * sc;
    float col = Fract(x / P);
    float vee = std::fabs(col - 0.5f) * 2.0f;  // 0 at the rib's middle
    // Shifting rows by the distance from the rib's middle slants both halves of a stitch into a V.
    float row = Fract((y + vee * P * 0.35f) / (P * 0.8f));
    float shade = 0.82f + 0.18f * std::sin(row * kPi) * (1.0f - 0.5f * vee);
    glm::vec4 c = glm::vec4(glm::vec3(base) * shade, base.a);
    // Secondary colour rows as a simple fair-isle band.
    float band = Band(y, 0.16f * sc, 0.12f, aa);
    return Over(c, glm::vec4(glm::vec3(look.secondary) * shade, 1), band);
  }
  return base;
}

void PaintRegions(const ItemLook& look, const std::vector<PaintRegion>& regions, int width, int height,
                  std::vector<uint8_t>& rgba) {
  // Earlier contents are discarded. The buffer must not be resized after this, because the threads
  // write straight into it.
  rgba.assign(size_t(width) * size_t(height) * 4, 255);
  // Each region is painted this many texels past its rectangle with clamped coordinates, so its
  // edge colours continue outward and texture filtering does not pull in white. Later regions
  // overwrite earlier ones, padding included.
  const int pad = 3;
  // Rows are split between a few threads; within a band the regions paint in order, so the picture is
  // the same as painting them one after the other.
  auto paintBand = [&](int rowFrom, int rowTo) {
    for (const PaintRegion& region : regions) {
      int x0 = int(std::floor(region.rect.x * float(width))),
          x1 = int(std::ceil(region.rect.z * float(width)));
      int y0 = int(std::floor(region.rect.y * float(height))),
          y1 = int(std::ceil(region.rect.w * float(height)));
      float pw = std::max(1.0f, float(x1 - x0)), ph = std::max(1.0f, float(y1 - y0));
      float maxWidth = std::max(region.extent.widthStart, region.extent.widthEnd);
      float length = std::max(region.extent.length, 0.001f);
      // Clipping to the band keeps threads on separate rows, so the writes need no lock.
      int from = std::max({0, y0 - pad, rowFrom}), to = std::min({height, y1 + pad, rowTo});
      for (int py = from; py < to; ++py) {
        float lv = std::clamp((float(py) + 0.5f - float(y0)) / ph, 0.0f, 1.0f);
        float w = glm::mix(region.extent.widthStart, region.extent.widthEnd, lv);
        // Uses the coarser axis at the piece's wider end, so edge softness is constant over a
        // region: 0.4 across 200 texels gives 0.0015 if that axis is the coarser.
        float aa = std::max(maxWidth / pw, length / ph) * 0.75f;
        float yPhys = lv * length;
        float lvGarment = glm::mix(region.lvFrom, region.lvTo, lv);
        for (int px = std::max(0, x0 - pad); px < std::min(width, x1 + pad); ++px) {
          float lu = std::clamp((float(px) + 0.5f - float(x0)) / pw, 0.0f, 1.0f);
          // x is measured from the centre line using the width at this row. For a piece widening
          // from 0.2 to 0.4, halfway down w is 0.3, and lu 0.75 gives 0.075.
          float xPhys = (lu - 0.5f) * w;
          glm::vec4 c;
          switch (region.fill) {
            case RegionFill::Pattern:
              c = PatternColor(look, xPhys, yPhys, lvGarment, aa, region.seed);
              break;
            case RegionFill::Primary:
              c = look.primary;
              break;
            case RegionFill::Secondary:
              c = look.secondary;
              break;
            case RegionFill::Accent:
              c = look.accent;
              break;
            case RegionFill::Custom:
              // Several threads may call the same function at once, so it must not change shared
              // state without synchronisation. An empty one falls back to the primary colour.
              c = region.custom ? region.custom(xPhys, yPhys, lu, lv) : look.primary;
              break;
          }
          // The test matters: a trim of zero width would still tint the edge, because Cover is
          // partly on around distance 0.
          if (region.trimStart > 0) c = Over(c, look.accent, Cover(yPhys - region.trimStart, aa));
          if (region.trimEnd > 0) c = Over(c, look.accent, Cover((length - yPhys) - region.trimEnd, aa));
          uint8_t* out = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
          // Adding a half rounds to nearest, and the clamp keeps the value inside a byte: 1.0
          // becomes 255.5 and is cut to 255.
          out[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
          out[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
          out[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
          out[3] = 255;
        }
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  int threads = InsideArtJob() ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  if (height < 64) threads = 1;
  std::vector<std::thread> pool;
  // Rounded up so no rows are left over: 100 rows on 8 threads give bands of 13, the last covering
  // 91 to 99.
  int band = (height + threads - 1) / threads;
  for (int t = 1; t < threads; ++t) pool.emplace_back(paintBand, t * band, std::min(height, (t + 1) * band));
  paintBand(0, std::min(height, band));
  // The threads use this call's locals and rgba by reference, so they must finish before it
  // returns.
  for (auto& thread : pool) thread.join();
}
