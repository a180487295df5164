// Bottoms: trousers of several cuts (jeans, straight, wide, flared, leggings, cargo), shorts and
// skirts (mini, pencil, pleated, maxi, tutu), each with a waistband.
#include <algorithm>
#include <cmath>

#include "art/art_color.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"
#include "art/seat_tuck.h"
#include "art/smooth_step.h"

namespace {

// A shape missing from this list is built with a pelvis and two legs, so a new skirt has to be
// added here too.
bool IsSkirt(const std::string& shape) {
  return shape == "miniskirt" || shape == "pencil" || shape == "pleated" || shape == "maxi" ||
         shape == "tutu";
}

}  // namespace

// Builds either a skirt or a pelvis piece with two legs, then adds the waistband that both share.
// Geometry and paint go to the same canvas, with a piece and its painted region using the same
// cell.
GarmentArt GenerateBottom(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& shape = look.shape;
  const DollProportions& pr = Proportions();
  GarmentCanvas canvas(look, 256);
  const float waist = 1.075f;
  // Leggings lie 2 mm closer to the skin than the other cuts.
  const float offset = shape == "leggings" ? 0.0035f : 0.0055f;

  if (IsSkirt(shape)) {
    SkirtParams skirt;
    skirt.shape = shape == "maxi" ? "aline" : shape;
    skirt.topY = waist;
    float length = look.length;
    // Caps the catalogue length for the short shapes, whatever the item asks for.
    if (shape == "miniskirt" || shape == "tutu") length = std::min(length, 0.3f);
    skirt.hemY = HemForLength(length);
    skirt.flare = shape == "pencil" ? 0.0f : look.flare;
    skirt.offset = offset;
    AddSkirt(canvas, skirt, canvas.Cell(0, 0, 1, 8, 1, shape == "tutu" ? 4 : 7));
    if (shape == "tutu") {
      // Layers of tulle: two shorter, wider skirts over the first.
      for (int layer = 1; layer <= 2; ++layer) {
        // Copies the base skirt, so the steps do not accumulate. With a flare of 0.8 the layers
        // get 1.0 and 1.2, their hems rise by 3 and 6 cm, and the outer one sits 8 mm further out
        // than the base.
        SkirtParams over = skirt;
        over.hemY = skirt.hemY + 0.03f * float(layer);
        over.flare = skirt.flare * (1.0f + 0.25f * float(layer));
        over.offset = offset + 0.004f * float(layer);
        AddSkirt(canvas, over, canvas.Cell(0, 3 + 2 * layer - 1, 1, 8, 1, layer == 1 ? 2 : 1));
      }
    }
  } else {
    // Pelvis: from the waist down to the crotch, closed underneath.
    TorsoPieceParams pelvis;
    // The cosine dips the edge at the front and lifts it at the back: 1.067 at t = 0 and 1.083 at
    // t = pi.
    pelvis.topY = [waist](float t) { return waist - 0.008f * std::cos(t); };
    pelvis.bottomY = [&pr](float) { return pr.crotchY; };
    pelvis.offset = [offset](float, float) { return offset; };
    pelvis.capBottom = true;
    pelvis.rows = 10;
    pelvis.cols = 36;
    glm::vec4 pelvisRect = canvas.Cell(0, 0, 1, 8, 1, 2);
    PieceExtent pe = AddTorsoPiece(canvas.builder(), pelvis, {glm::vec4(1), pelvisRect});
    canvas.Paint(pelvisRect, pe);
    canvas.SetLastRange(0.0f, 0.12f);

    // One chain is enough for both legs, since mirroring does not alter distances along it.
    LimbChain chain = LegChain(1);
    float ankle = chain.JointParameter(2);
    float d1;
    if (shape == "shorts") {
      // Distance from the hip joint to the hem: a length of 0.5 gives 0.205.
      d1 = glm::mix(0.08f, 0.33f, look.length);
    } else {
      d1 = glm::mix(0.45f, ankle + 0.02f, look.length);
    }
    float flare = look.flare;
    float knee = chain.JointParameter(1);
    for (int side = -1; side <= 1; side += 2) {
      LimbPieceParams leg;
      leg.arm = false;
      leg.side = side;
      // Starts 4.5 cm before the hip joint, so the leg's top overlaps the pelvis piece.
      leg.d0 = -0.045f;
      leg.d1 = d1;
      leg.capStart = true;
      leg.offset = offset;
      std::string cut = shape;
      // The captures are copies, so the function does not depend on the loop's variables. Cuts not
      // named inside get no extra looseness and follow the bare leg.
      leg.radius = [cut, flare, knee, ankle](float d, float t) {
        float base = LegRadius(d);
        float loose = 0.0f;
        if (cut == "wideleg") {
          loose = 0.01f + flare * 0.06f * Smooth(0.05f, ankle, d);
          // The floor stops the cloth from following the leg's taper: the bare radius is already
          // down to 0.059 at 0.25, so below that the cut hangs from 0.062.
          base = std::max(base, 0.062f);
        } else if (cut == "flared") {
          loose = 0.004f + flare * 0.055f * Smooth(knee, ankle, d);
        } else if (cut == "cargo" || cut == "trousers") {
          loose = 0.008f + flare * 0.02f * Smooth(0.1f, ankle, d);
          base = std::max(base, 0.05f);
        } else if (cut == "jeans") {
          loose = 0.003f + flare * 0.015f * Smooth(knee, ankle, d);
        } else if (cut == "shorts") {
          loose = 0.006f + 0.012f * Smooth(0.0f, 0.3f, d);
        }
        // Extra width goes mostly to the outer side, so the legs never meet between the thighs.
        float outer = 0.45f + 0.55f * std::max(0.0f, std::sin(t));
        // The outer side gets all of loose and the inner side 0.45 of it. A wide leg with flare 1
        // has 0.07 at the ankle, which adds 0.07 outside and 0.0315 inside.
        return base + loose * outer;
      };
      // About one row per 3.5 cm of length: d1 = 0.205 gives 0.25 / 0.035, cut to 7 rows.
      leg.rows = std::clamp(int((d1 + 0.045f) / 0.035f), 5, 28);
      leg.cols = 16;
      glm::vec4 legRect = canvas.Cell(side < 0 ? 0 : 1, 2, 2, 8, 1, 5);
      // Taken before the leg is added, so the tuck below is given just this leg's vertices.
      size_t legFrom = canvas.builder().VertexCount();
      PieceExtent le = AddLimbPiece(canvas.builder(), leg, {glm::vec4(1), legRect});
      TuckUnderSeat(canvas.builder(), legFrom, canvas.builder().VertexCount(), pr.crotchY, offset);
      canvas.Paint(legRect, le, RegionFill::Pattern, 0.0f, shape == "shorts" ? 0.012f : 0.0f);
      canvas.SetLastRange(0.1f, 1.0f);
      if (HasDetail(look, "pocket") && shape == "cargo") {
        EllipsoidParams patch;
        // The chain is the left leg's, so x is mirrored here for the right.
        glm::vec3 axis = chain.AxisPoint(0.22f) * glm::vec3(float(side), 1, 1);
        patch.center = axis + glm::vec3(float(side) * (LegRadius(0.22f) + 0.017f), 0, 0);
        patch.radii = glm::vec3(0.006f, 0.04f, 0.03f);
        patch.weights = [side](const glm::vec3& p) { return LegWeights(side, p); };
        AddEllipsoid(canvas.builder(), patch, {glm::vec4(1), canvas.Cell(1, 7, 4, 8)});
      }
    }
    // Painted once after the loop, because the patches on both legs share this cell.
    if (HasDetail(look, "pocket"))
      canvas.Paint(canvas.Cell(1, 7, 4, 8), PieceExtent{0.1f, 0.1f, 0.1f}, RegionFill::Secondary);
  }
  // Waistband (with a buckle for belts).
  bool belt = HasDetail(look, "belt");
  // The band sits 2.5 mm outside the garment so that it covers the top edge; a belt is also 6 mm
  // larger in its size argument.
  AddWaistBand(canvas, waist - 0.006f, belt ? 0.024f : 0.018f, offset + 0.0025f, canvas.Cell(0, 7, 4, 8),
               belt ? RegionFill::Accent : RegionFill::Secondary, belt);
  return canvas.Finish(item.name);
}
