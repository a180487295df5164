// Small solid shapes for eyewear and accessories: flat outlines given thickness, rounded boxes, and
// helpers for common outlines (hearts, stars, lens shapes).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "art/body_pieces.h"

// A closed 2D outline (counter-clockwise) of `count` points.
std::vector<glm::vec2> HeartOutline(float width, int count);
std::vector<glm::vec2> StarOutline(float radius, float inner, int count);
std::vector<glm::vec2> EllipseOutline(glm::vec2 radii, int count);
std::vector<glm::vec2> RoundedRectOutline(glm::vec2 half, float corner, int count);

// A flat plate: the outline in the plane spanned by x and y at `center`, `thickness` deep along z.
void AddPlate(MeshBuilder& b, const std::vector<glm::vec2>& outline, const glm::vec3& center,
              const glm::vec3& x, const glm::vec3& y, float thickness, const PieceLook& look,
              const WeightFn& weights);
// A rounded box with half extents along the given axes; `round` 0 (box) .. 1 (ellipsoid-like).
void AddRoundedBox(MeshBuilder& b, const glm::vec3& center, const glm::vec3& half, const glm::mat3& axes,
                   float round, const PieceLook& look, const WeightFn& weights, float taperTop = 1.0f);
// A round tube of `radius` through the points, joined back to the first point when `closed`.
void AddOutlineTube(MeshBuilder& b, const std::vector<glm::vec3>& points, bool closed, float radius,
                    const PieceLook& look, const WeightFn& weights);
