// Building blocks shared by dresses, tops and bottoms: bodices with shaped necklines, skirts of the
// usual silhouettes, sleeves, straps, belts, bows, collars and ruffles. Each adds its geometry to the
// canvas and paints its rectangle of the garment's picture.
#pragma once

#include <string>

#include "art/garment_common.h"

// Height of the upper edge of a bodice at angle t (0 front, +-pi back) for a neckline and sleeve style.
float NecklineTop(const std::string& neckline, const std::string& sleeves, float t);

struct BodiceParams {
  std::string neckline = "round";
  std::string sleeves = "none";
  float bottomY = 1.10f;  // hem of the bodice (waist for dresses, lower for long tops)
  float offset = 0.004f;
  float tStart = -3.14159265f, tEnd = 3.14159265f;  // a narrower range leaves an open front (jackets)
  float trimTop = 0.0f, trimBottom = 0.0f;
};
void AddBodice(GarmentCanvas& canvas, const BodiceParams& params, const glm::vec4& rect);

struct SkirtParams {
  std::string shape = "aline";  // aline, ballgown, mermaid, mini, slip, sheath, empire, tiered, skater,
                                // pencil, pleated, maxi, tutu, miniskirt
  float topY = 1.10f;
  float hemY = 0.5f;
  float flare = 0.4f;
  float offset = 0.006f;
  float trimEnd = 0.0f;
};
// The hem height for a length of 0 (high on the thigh) to 1 (the floor).
float HemForLength(float length);
void AddSkirt(GarmentCanvas& canvas, const SkirtParams& params, const glm::vec4& rect);

// Sleeves on both arms in the given style; rectangles for the left and right sleeve.
void AddSleeves(GarmentCanvas& canvas, const std::string& style, float offset, const glm::vec4& leftRect,
                const glm::vec4& rightRect);
// Straps (for "strap" and "halter" styles) painted in the accent or the pattern.
void AddStraps(GarmentCanvas& canvas, const std::string& style, float topFront, const glm::vec4& rect,
               RegionFill fill);

// A band around the torso at height y (belt, sash, waistband), with an optional buckle.
void AddWaistBand(GarmentCanvas& canvas, float y, float width, float offset, const glm::vec4& rect,
                  RegionFill fill, bool buckle);
// A bow centred at `at`, facing `normal`, of overall width `size`.
void AddBow(GarmentCanvas& canvas, const glm::vec3& at, const glm::vec3& normal, float size,
            const glm::vec4& rect, RegionFill fill);
// A flat collar around the front of the neckline.
void AddCollar(GarmentCanvas& canvas, float offset, const glm::vec4& rect,
               RegionFill fill = RegionFill::Accent);
// A gathered ruffle hanging from a skirt's hem at height y.
void AddRuffle(GarmentCanvas& canvas, float y, float baseRadiusExtra, float depth, float offset,
               const glm::vec4& rect, RegionFill fill);
// A row of buttons down the front from yTop to yBottom.
void AddButtons(GarmentCanvas& canvas, float yTop, float yBottom, int count, float offset,
                const glm::vec4& rect);
