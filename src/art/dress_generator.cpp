// Dresses: a bodice with the item's neckline, a skirt of its silhouette (A-line, ballgown, mermaid,
// mini, slip, sheath, empire, tiered, skater), sleeves or straps, and trims (belt, sash, bow, collar,
// ruffle). Painted with the item's pattern at true scale.
#include <cmath>

#include "art/garment_generators.h"
#include "art/garment_parts.h"

GarmentArt GenerateDress(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& shape = look.shape;
  GarmentCanvas canvas(look, 512);
  // Small parts share the bottom row of an 8-row sheet, eight cells wide. The skirt takes rows 0
  // to 4 and the bodice rows 5 and 6, so a new part needs a cell not yet used here.
  auto cell = [&](int i) { return canvas.Cell(i, 7, 8, 8); };

  float waist = shape == "empire" ? 1.225f : 1.10f;
  BodiceParams bodice;
  bodice.neckline = look.neckline;
  bodice.sleeves = look.sleeves;
  // The bodice ends 4 mm below the waist and the skirt starts 4 mm above it, 2 mm further out, so
  // the two overlap by 8 mm and leave no gap at the seam.
  bodice.bottomY = waist - 0.004f;
  bodice.offset = 0.0042f;
  AddBodice(canvas, bodice, canvas.Cell(0, 5, 1, 8, 1, 2));
  float length = look.length;
  if (shape == "mini") length = std::min(length, 0.3f);
  if (shape == "ballgown") length = std::max(length, 0.95f);
  // Gradients run over the whole dress, bodice and skirt together.
  const float neck = 1.45f;
  float hem = HemForLength(length);
  // The bodice's share of the height from neck to hem: with the waist at 1.10 and a hem at 0.45 it
  // is 0.35 / 1.0 = 0.35. The bodice gets 0 to 0.35 and the skirt the rest. Each SetLastRange has
  // to come right after its own piece.
  float split = (neck - waist) / (neck - hem);
  canvas.SetLastRange(0.0f, split);

  SkirtParams skirt;
  skirt.shape = shape;
  skirt.topY = waist + 0.004f;
  skirt.hemY = hem;
  skirt.flare = look.flare;
  skirt.offset = 0.0062f;
  skirt.trimEnd = shape == "tiered" ? 0.012f : 0.0f;
  AddSkirt(canvas, skirt, canvas.Cell(0, 0, 1, 8, 1, 5));
  canvas.SetLastRange(split, 1.0f);

  AddSleeves(canvas, look.sleeves, 0.004f, cell(0), cell(1));
  float topFront = NecklineTop(look.neckline, look.sleeves, 0.35f);
  AddStraps(canvas, look.sleeves == "halter" || look.neckline == "halter" ? "halter" : look.sleeves, topFront,
            cell(2), RegionFill::Pattern);
  if (HasDetail(look, "belt")) AddWaistBand(canvas, waist, 0.024f, 0.009f, cell(3), RegionFill::Accent, true);
  if (HasDetail(look, "sash")) {
    AddWaistBand(canvas, waist + 0.004f, 0.04f, 0.009f, cell(4), RegionFill::Accent, false);
    // Angle pi is the middle of her back and 0 the front.
    glm::vec3 back = TorsoPoint(waist + 0.004f, 3.14159265f, 0.016f, true);
    AddBow(canvas, back, glm::vec3(0, 0, -1), 0.11f, cell(4), RegionFill::Accent);
  }
  if (HasDetail(look, "bow")) {
    // At the waist for these two shapes, otherwise 1.2 cm below the middle of the neckline.
    float y = shape == "ballgown" || shape == "empire"
                  ? waist
                  : NecklineTop(look.neckline, look.sleeves, 0.0f) - 0.012f;
    glm::vec3 front = TorsoPoint(y, 0.0f, 0.012f, true);
    AddBow(canvas, front, glm::vec3(0, 0.1f, 1), shape == "ballgown" ? 0.08f : 0.06f, cell(5),
           RegionFill::Accent);
  }
  if (HasDetail(look, "collar")) AddCollar(canvas, 0.0042f, cell(6));
  if (HasDetail(look, "ruffle")) {
    AddRuffle(canvas, skirt.hemY + 0.002f, look.flare * 0.32f * (skirt.topY - skirt.hemY), 0.045f, 0.007f,
              cell(7), RegionFill::Secondary);
  }
  return canvas.Finish(item.name);
}
