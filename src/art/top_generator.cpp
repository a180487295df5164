// Tops: tees, tanks, blouses, crops, sweaters, jackets, tubes, corsets, shirts and hoodies, built from
// a bodice over the torso with sleeves, collars, hoods and painted details (pockets, lacing, zips).
#include <algorithm>
#include <cmath>

#include "art/art_color.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Gives 1 while `d` is within half of `width` from zero, then fades to 0 over the next 0.0015,
// which softens the edge of a painted line. With `d` 0.001 and `width` 0.0012 the fade runs from
// 0.0006 to 0.0021, so the result is about 0.82.
float Line(float d, float width) {
  return 1.0f - Smooth(width * 0.5f, width * 0.5f + 0.0015f, std::fabs(d));
}

}  // namespace

GarmentArt GenerateTop(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& shape = look.shape;
  GarmentCanvas canvas(look, 256);
  auto cell = [&](int i) { return canvas.Cell(i, 6, 4, 8); };
  auto cell2 = [&](int i) { return canvas.Cell(i, 7, 4, 8); };

  // `length` 0 puts the hem at 1.235 and 1 puts it at 0.93, so 0.5 gives 1.0825. The limits below
  // can only raise it: a crop of length 0.5 ends at 1.17 instead.
  float hem = glm::mix(1.235f, 0.93f, look.length);
  if (shape == "crop") hem = std::max(hem, 1.17f);
  if (shape == "tube" || shape == "corset") hem = std::max(hem, 1.05f);
  bool loose = shape == "blouse" || shape == "sweater" || shape == "hoodie" || shape == "shirt";
  bool jacket = shape == "jacket";
  float offset = jacket ? 0.012f : (loose ? 0.0085f : 0.0065f);

  std::string neckline = look.neckline, sleeves = look.sleeves;
  // These overrides come before anything reads the two words, so the bodice edge, sleeves, straps,
  // buttons and bow all follow the same neckline. A hoodie replaces only a "round" one.
  if (shape == "tube") neckline = "offshoulder", sleeves = "none";
  if (shape == "hoodie" && neckline == "round") neckline = "high";

  // The body of the top: the pattern plus painted details in physical coordinates.
  TorsoPieceParams body;
  body.topY = [neckline, sleeves](float t) { return NecklineTop(neckline, sleeves, t); };
  body.bottomY = [hem](float) { return hem; };
  float flare = loose ? 0.012f : 0.004f;
  // The first ramp has its edges reversed, so it is 0 from 0.12 above the hem and grows to 1 at
  // the hem. A blouse stands 0.0085 off the body higher up, 0.0145 at 0.06 above the hem and
  // 0.0205 at the hem itself. The last term lifts the cloth slightly near the shoulders.
  body.offset = [offset, hem, flare](float y, float) {
    return offset + flare * Smooth(hem + 0.12f, hem, y) + 0.002f * Smooth(1.38f, 1.45f, y);
  };
  body.rows = 18;
  body.cols = 36;
  if (jacket) {
    // A jacket is a closed full turn around the torso; its opening is painted on below, not cut
    // out of the mesh.
    body.tStart = -kPi + 0.0f;
    body.tEnd = kPi;
  }
  // The mesh's texture coordinates and the painting must use the same rectangle, and the extent
  // returned by the piece scales the painted details.
  glm::vec4 bodyRect = canvas.Cell(0, 0, 1, 8, 1, 6);
  PieceExtent e = AddTorsoPiece(canvas.builder(), body, {glm::vec4(1), bodyRect});
  const ItemLook& l = look;
  float bodyLength = e.length;
  bool pocket = HasDetail(look, "pocket"), laces = HasDetail(look, "laces"), zip = HasDetail(look, "zip");
  bool buttons = HasDetail(look, "buttons") || shape == "shirt";
  // Runs for each painted point, laying details over the pattern in order, so a later one covers
  // or darkens an earlier one. `l` is held by reference and the other values are copied. `lv` is 1
  // at the hem, which is why `fromHem` counts down from it, and the front is the middle half of
  // `lu`.
  canvas.PaintCustom(bodyRect, e, [=, &l](float x, float y, float lu, float lv) {
    glm::vec4 c = PatternColor(l, x, y, lv, 0.0015f, 0.0f);
    float fromHem = (1.0f - lv) * bodyLength;
    bool front = lu > 0.25f && lu < 0.75f;
    if (shape == "sweater" || shape == "hoodie") {
      // Ribbed hem band.
      if (fromHem < 0.025f) c = Darken(c, 0.08f + 0.08f * (std::sin(x * 900.0f) > 0 ? 1.0f : 0.0f));
    }
    if (jacket && front) {
      // The open front shows a white tee beneath, framed by the jacket's edges.
      if (std::fabs(x) < 0.028f) return glm::vec4(0.97f, 0.97f, 0.96f, 1);
      if (std::fabs(x) < 0.031f) return Darken(c, 0.3f);
      c = MixColor(c, l.accent, Line(std::fabs(x) - 0.036f, 0.0012f));  // stitching
    }
    if (pocket && front) {
      if (shape == "hoodie") {
        float px = std::fabs(x), py = fromHem;
        // The pouch is a trapezoid mirrored about the centre: its half-width is 0.075 at 0.03
        // above the hem and shrinks by a quarter of the height gained, to 0.055 at 0.11. The same
        // slope is used again for the outline, so change both together.
        if (px < 0.075f && py > 0.03f && py < 0.11f && px < 0.075f - (py - 0.03f) * 0.25f) {
          c = Darken(c, 0.06f);
          if (std::fabs(px - (0.075f - (py - 0.03f) * 0.25f)) < 0.003f || std::fabs(py - 0.11f) < 0.002f)
            c = Darken(c, 0.2f);
        }
      } else {
        // Two patches mirrored about the centre, each with an accent line just inside its border
        // and another across it at `py` -0.012.
        for (int s = -1; s <= 1; s += 2) {
          float px = x - 0.06f * float(s), py = y - 0.12f;
          if (std::fabs(px) < 0.028f && std::fabs(py) < 0.025f) {
            c = Darken(c, 0.08f);
            if (std::fabs(std::fabs(px) - 0.026f) < 0.002f || std::fabs(std::fabs(py) - 0.023f) < 0.002f)
              c = MixColor(c, l.accent, 0.8f);
            if (std::fabs(py + 0.012f) < 0.0015f) c = MixColor(c, l.accent, 0.8f);
          }
        }
      }
    }
    if (laces && front && std::fabs(x) < 0.02f) {
      // `z` runs from 0 to 1 over each 0.025 of height, while the two cords run between -0.015 and
      // 0.015 in opposite directions. At `z` 0.25 they are at -0.0075 and 0.0075, and at 0.5 they
      // cross in the centre.
      float z = std::fmod(std::fabs(y) + 100.0f, 0.025f) / 0.025f;
      float cross1 = std::fabs(x - (z - 0.5f) * 0.03f), cross2 = std::fabs(x + (z - 0.5f) * 0.03f);
      if (std::min(cross1, cross2) < 0.0018f) c = l.accent;
      // Drawn after the cords, so this dark strip also covers their outer ends at 0.015.
      if (std::fabs(std::fabs(x) - 0.016f) < 0.0025f) c = Darken(c, 0.4f);
    }
    if (zip && front && std::fabs(x) < 0.004f) c = MixColor(Darken(c, 0.3f), l.accent, 0.7f);
    if (buttons && !jacket && front && std::fabs(x - 0.004f) < 0.0015f) c = Darken(c, 0.2f);  // placket edge
    if (shape == "corset" && front) {
      // Boning seams.
      for (int k = 1; k <= 2; ++k) c = Darken(c, 0.25f * Line(std::fabs(x) - 0.04f * float(k), 0.0015f));
    }
    return c;
  });

  // Sleeves sit 0.001 closer to the body than the bodice and the collar 0.001 further out, so the
  // layers do not lie at the same depth.
  AddSleeves(canvas, sleeves, offset - 0.001f, cell(0), cell(1));
  if (shape == "sweater" || shape == "hoodie") canvas.SetLastRange(0.2f, 0.6f);
  AddStraps(canvas, sleeves, NecklineTop(neckline, sleeves, 0.35f), cell(2), RegionFill::Pattern);
  if (HasDetail(look, "collar")) {
    AddCollar(canvas, offset + 0.001f, cell(3), jacket ? RegionFill::Secondary : RegionFill::Accent);
  }
  if (buttons) {
    float top = NecklineTop(neckline, sleeves, 0.0f) - 0.015f;
    // One button for each full 0.05 between the top button and the hem, but at least three: a top
    // of 1.40 over a hem of 1.085 gives 6.
    AddButtons(canvas, top, hem + 0.03f, std::max(3, int((top - hem) / 0.05f)),
               offset + (jacket ? 0.0f : 0.0f), cell2(0));
  }
  if (HasDetail(look, "bow")) {
    glm::vec3 at = TorsoPoint(NecklineTop(neckline, sleeves, 0.0f) - 0.01f, 0.0f, offset + 0.008f, true);
    AddBow(canvas, at, glm::vec3(0, 0.15f, 1), 0.07f, cell2(1), RegionFill::Accent);
  }
  if (HasDetail(look, "hood")) {
    // A soft hood resting on the upper back.
    EllipsoidParams hood;
    hood.center = glm::vec3(0, 1.45f, -0.085f);
    hood.radii = glm::vec3(0.085f, 0.06f, 0.04f);
    hood.rows = 12;
    hood.cols = 20;
    hood.weights = TorsoWeights;
    glm::vec4 r = cell2(2);
    AddEllipsoid(canvas.builder(), hood, {glm::vec4(1), r});
    canvas.Paint(r, PieceExtent{0.5f, 0.5f, 0.2f}, RegionFill::Primary);
    // Drawstrings.
    for (int s = -1; s <= 1; s += 2) {
      SweepParams cord;
      glm::vec3 at = TorsoPoint(1.44f, 0.18f * float(s), offset + 0.004f, true);
      cord.path = {at, at + glm::vec3(0, -0.04f, 0.012f), at + glm::vec3(0, -0.09f, 0.016f)};
      cord.radius = {0.0025f, 0.0025f, 0.0025f};
      cord.cols = 6;
      cord.weights = TorsoWeights;
      glm::vec4 cr = cell2(3);
      PieceExtent ce = AddSweep(canvas.builder(), cord, {glm::vec4(1), cr});
      canvas.Paint(cr, ce, RegionFill::Accent);
    }
  }
  if (jacket) {
    // Lapels: flat triangles folded back on each side of the open front.
    for (int s = -1; s <= 1; s += 2) {
      // Each lapel is an ellipsoid only 0.003 deep, so it reads as a flat flap. `sx` mirrors its
      // position, lean and facing, and the two share one cell that is painted once after the loop.
      EllipsoidParams lapel;
      float sx = float(s);
      glm::vec3 at = TorsoPoint(1.385f, 0.28f * sx, offset + 0.004f, true);
      lapel.center = at;
      lapel.radii = glm::vec3(0.02f, 0.06f, 0.003f);
      glm::vec3 up = glm::normalize(glm::vec3(0.35f * sx, 1, 0.15f));
      glm::vec3 z = glm::normalize(glm::vec3(0.3f * sx, 0, 1));
      glm::vec3 x = glm::normalize(glm::cross(up, z));
      lapel.axes = glm::mat3(x, up, z);
      lapel.weights = TorsoWeights;
      AddEllipsoid(canvas.builder(), lapel, {glm::vec4(1), cell2(1)});
    }
    canvas.Paint(cell2(1), PieceExtent{0.1f, 0.1f, 0.1f}, RegionFill::Secondary);
  }
  return canvas.Finish(item.name);
}
