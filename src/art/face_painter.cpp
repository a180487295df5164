#include "art/face_painter.h"

#include <algorithm>
#include <cmath>

#include "art/art_color.h"
#include "art/doll_proportions.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// The head's picture spans from below the chin to above the crown, relative to the head's centre.
constexpr float kBelowCentre = 0.12f;
constexpr float kAboveCentre = 0.112f;
constexpr float kHeadRows = 0.92f;  // fraction of the picture the head uses; above it is white

// Coverage of a shape from its signed distance (negative inside), softened over `aa`.
float Cover(float d, float aa) {
  return 1.0f - Smooth(-aa, aa, d);
}

void Over(glm::vec3& dst, const glm::vec3& src, float alpha) {
  dst = glm::mix(dst, src, std::clamp(alpha, 0.0f, 1.0f));
}

// Signed distance (approximate) to an ellipse centred at 0 with radii r.
float Ellipse(glm::vec2 p, glm::vec2 r) {
  float k = glm::length(p / r);
  return (k - 1.0f) * std::min(r.x, r.y);
}

// Distance to a segment.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

struct Face {
  glm::vec3 skin, iris, lips, brow, lash, blush, white;
};

// One eye in its own frame: x towards the outer corner, y up.
void PaintEye(glm::vec3& c, glm::vec2 q, const Face& f, float aa) {
  // Almond: the upper lid arches higher than the lower.
  const float halfW = 0.0195f, up = 0.0138f, down = 0.0092f;
  glm::vec2 r(halfW, q.y > 0 ? up : down);
  glm::vec2 qs = q - glm::vec2(0.0015f * (q.x / halfW), 0);  // lean towards the outer corner
  float eye = Ellipse(qs, r);
  float inside = Cover(eye, aa);
  // Soft shadow around the eye socket.
  Over(c, glm::mix(f.skin, f.lash, 0.35f), 0.25f * (1 - Smooth(0.0f, 0.004f, eye)) * (1 - inside));
  if (inside > 0) {
    glm::vec3 e = f.white;
    e = glm::mix(e, f.white * 0.82f, Smooth(0.002f, 0.012f, q.y));  // lid shadow on the white
    glm::vec2 ic(0.0f, -0.0008f);
    float ir = 0.0118f;
    float di = glm::length(q - ic) - ir;
    float irisCover = Cover(di, aa);
    if (irisCover > 0) {
      float t = std::clamp((q.y - ic.y) / ir * 0.5f + 0.5f, 0.0f, 1.0f);
      glm::vec3 ir1 = glm::mix(f.iris * 1.35f + glm::vec3(0.08f), f.iris * 0.55f, t);
      ir1 = glm::mix(ir1, f.iris * 0.4f, Smooth(-0.003f, 0.0f, di));  // darker rim
      // Radial streaks.
      float ang = std::atan2(q.y - ic.y, q.x - ic.x);
      ir1 *= 0.93f + 0.07f * std::sin(ang * 14.0f);
      float dp = glm::length(q - ic) - 0.0055f;
      ir1 = glm::mix(ir1, f.iris * 0.15f, Cover(dp, aa));
      Over(e, glm::clamp(ir1, 0.0f, 1.0f), irisCover);
    }
    // Highlights.
    Over(e, glm::vec3(1), Cover(glm::length(q - glm::vec2(0.0045f, 0.0045f)) - 0.0032f, aa));
    Over(e, glm::vec3(1), 0.9f * Cover(glm::length(q - glm::vec2(-0.0045f, -0.0042f)) - 0.0015f, aa));
    Over(c, e, inside);
  }
  // Upper lash line: a band along the upper lid, thicker towards the outer corner, ending in a flick.
  if (q.y > -0.004f) {
    float thick = 0.0012f + 0.0014f * Smooth(-halfW, halfW, q.x);
    float band = std::fabs(eye + thick * 0.5f) - thick * 0.75f;
    float upper = Smooth(-0.003f, 0.0f, q.y + 0.0035f * (q.x / halfW));
    Over(c, f.lash, Cover(band, aa) * upper);
  }
  // The flick and two lashes at the outer corner.
  glm::vec2 corner(halfW + 0.0005f, 0.0015f);
  Over(c, f.lash, Cover(Segment(q, corner, corner + glm::vec2(0.0055f, 0.0042f)) - 0.0009f, aa));
  Over(c, f.lash, Cover(Segment(q, glm::vec2(0.012f, 0.0118f), glm::vec2(0.016f, 0.0165f)) - 0.0006f, aa));
  Over(c, f.lash, Cover(Segment(q, glm::vec2(0.0055f, 0.0137f), glm::vec2(0.0075f, 0.0185f)) - 0.0006f, aa));
  // Lower lash line, faint, outer half.
  if (q.y < 0) {
    float band = std::fabs(eye) - 0.00045f;
    Over(c, glm::mix(f.skin, f.lash, 0.6f), 0.7f * Cover(band, aa) * Smooth(-0.004f, 0.01f, q.x));
  }
  // Crease above the lid.
  {
    float crease =
        std::fabs(Ellipse(qs - glm::vec2(0, 0.0015f), glm::vec2(halfW + 0.002f, up + 0.0045f))) - 0.0004f;
    Over(c, glm::mix(f.skin, f.lash, 0.45f), 0.55f * Cover(crease, aa) * Smooth(0.004f, 0.01f, q.y));
  }
}

glm::vec3 FaceTexel(float fx, float fy, const Face& f, float aa) {
  glm::vec3 c = f.skin;
  // Blush.
  for (int s = -1; s <= 1; s += 2) {
    float d =
        glm::length((glm::vec2(fx, fy) - glm::vec2(0.047f * float(s), -0.040f)) / glm::vec2(0.016f, 0.0095f));
    Over(c, f.blush, 0.42f * (1 - Smooth(0.2f, 1.0f, d)));
  }
  // Eyes and brows, mirrored: q.x always points to the outer corner.
  for (int s = -1; s <= 1; s += 2) {
    glm::vec2 centre(0.0305f * float(s), -0.010f);
    glm::vec2 q = glm::vec2(fx, fy) - centre;
    q.x *= float(s);
    float tilt = 0.10f;
    glm::vec2 r(q.x * std::cos(tilt) + q.y * std::sin(tilt), -q.x * std::sin(tilt) + q.y * std::cos(tilt));
    if (std::fabs(r.x) < 0.03f && std::fabs(r.y) < 0.025f) PaintEye(c, r, f, aa);
    // Brow: an arch, thick at the inner end, tapering outward.
    glm::vec2 b = glm::vec2(fx, fy) - glm::vec2(0.031f * float(s), 0.0185f);
    b.x *= float(s);
    if (std::fabs(b.x) < 0.03f && std::fabs(b.y) < 0.02f) {
      float arch = -0.011f * (b.x / 0.02f) * (b.x / 0.02f) + 0.002f * (b.x / 0.02f);
      float along = std::clamp((b.x + 0.018f) / 0.038f, 0.0f, 1.0f);
      float thick = glm::mix(0.0021f, 0.0006f, along);
      float d = std::fabs(b.y - arch) - thick;
      float ends = Smooth(-0.019f, -0.016f, b.x) * (1 - Smooth(0.019f, 0.022f, b.x));
      Over(c, f.brow, 0.9f * Cover(d, aa) * ends);
    }
  }
  // Nose: a soft shadow stroke and a hint of the tip.
  {
    glm::vec2 n = glm::vec2(fx, fy) - glm::vec2(0.0f, -0.039f);
    float stroke = Segment(n, glm::vec2(-0.004f, -0.0015f), glm::vec2(0.0015f, -0.003f)) - 0.0009f;
    Over(c, glm::mix(f.skin, f.lips, 0.35f) * 0.85f, 0.6f * Cover(stroke, aa * 1.5f));
    float tip = glm::length((n - glm::vec2(0.0f, 0.0015f)) / glm::vec2(0.006f, 0.004f)) - 1.0f;
    Over(c, glm::min(f.skin * 1.06f, glm::vec3(1)), 0.35f * (1 - Smooth(-0.4f, 0.3f, tip)));
  }
  // Mouth: a smiling crescent of lip colour with a darker parting line and a lower-lip shine.
  {
    glm::vec2 m = glm::vec2(fx, fy) - glm::vec2(0.0f, -0.0595f);
    float w = 0.0165f;
    if (std::fabs(m.x) < w + 0.004f && std::fabs(m.y) < 0.012f) {
      float xn = m.x / w;
      float parting = 0.0052f * xn * xn - 0.0007f;
      float upperEdge = parting + 0.0026f * (1 - xn * xn) + 0.0003f;
      float lowerEdge = parting - 0.0058f * (1 - xn * xn);
      float inLips = std::min(upperEdge - m.y, m.y - lowerEdge);
      float sideFade = 1 - Smooth(0.85f, 1.02f, std::fabs(xn));
      Over(c, f.lips, Cover(-inLips, aa) * sideFade);
      float line = std::fabs(m.y - parting) - 0.0006f;
      Over(c, f.lips * 0.45f, Cover(line, aa) * (1 - Smooth(0.9f, 1.1f, std::fabs(xn))));
      // Smile dimples at the corners.
      for (int s = -1; s <= 1; s += 2) {
        glm::vec2 k = m - glm::vec2(float(s) * (w + 0.0008f), 0.0052f - 0.0004f);
        float dimple = glm::length(k) - 0.0009f;
        Over(c, f.lips * 0.55f, 0.8f * Cover(dimple, aa));
      }
      float shine = glm::length((m - glm::vec2(0.003f, parting - 0.0028f)) / glm::vec2(0.004f, 0.0011f)) - 1;
      Over(c, glm::min(f.lips * 1.5f + glm::vec3(0.1f), glm::vec3(1)), 0.45f * Cover(shine * 0.002f, aa));
    }
  }
  return c;
}

}  // namespace

glm::vec2 FaceUv(const glm::vec3& p) {
  const DollProportions& pr = Proportions();
  float az = std::atan2(p.x - pr.headCenter.x, p.z - pr.headCenter.z);
  float u = 0.5f + std::clamp(az, -kPi / 2, kPi / 2) / kPi;
  float bottom = pr.headCenter.y - kBelowCentre, top = pr.headCenter.y + kAboveCentre;
  float v = std::clamp((p.y - bottom) / (top - bottom), 0.0f, 1.0f) * kHeadRows;
  return {u, v};
}

glm::vec2 PlainWhiteUv() {
  return {0.5f, 0.975f};
}

void PaintFaceTexture(const DollLook& doll, int size, std::vector<uint8_t>& rgba) {
  const DollProportions& pr = Proportions();
  Face f;
  f.skin = glm::vec3(doll.skin);
  f.iris = glm::vec3(doll.eyes);
  f.lips = glm::vec3(doll.lips);
  f.brow = glm::mix(glm::vec3(doll.hair) * 0.7f, glm::vec3(0.18f, 0.11f, 0.08f), 0.35f);
  f.lash = glm::vec3(0.12f, 0.07f, 0.07f);
  f.blush = glm::mix(f.skin, glm::vec3(1.0f, 0.45f, 0.5f), 0.55f);
  f.white = glm::vec3(0.99f, 0.985f, 0.98f);
  rgba.assign(size_t(size) * size_t(size) * 4, 255);
  const float faceRadius = pr.headRadii.x * 0.98f;
  const float faceScale = pr.headRadii.x / 0.079f;
  // Size of one texel on the face, for soft edges.
  float aa = (kPi * faceRadius) / float(size) * 0.9f / faceScale;
  for (int row = 0; row < size; ++row) {
    float v = (float(row) + 0.5f) / float(size);
    bool head = v <= kHeadRows + 0.01f;
    float y = pr.headCenter.y - kBelowCentre + (v / kHeadRows) * (kBelowCentre + kAboveCentre);
    for (int col = 0; col < size; ++col) {
      uint8_t* px = &rgba[(size_t(row) * size_t(size) + size_t(col)) * 4];
      if (!head) continue;  // white
      float u = (float(col) + 0.5f) / float(size);
      float az = (u - 0.5f) * kPi;
      // Features are drawn for a head of the reference width and scaled to the doll's head.
      float fx = std::sin(az) * faceRadius / faceScale;
      float fy = (y - pr.headCenter.y) / faceScale;
      glm::vec3 c = (std::fabs(fx) < 0.07f && fy < 0.05f && fy > -0.085f && az > -1.3f && az < 1.3f)
                        ? FaceTexel(fx, fy, f, aa)
                        : f.skin;
      px[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[3] = 255;
    }
  }
}
