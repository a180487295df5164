// Generators of surface pieces around the doll's body: torso shells with shaped edges, tubes along the
// limb chains, the head and the feet, plus free ellipsoids and swept tubes. The body uses them at offset
// zero; garments use them pushed off the body. Each piece maps its own 0..1 square into a rectangle of
// the mesh's picture and reports its physical size so a painter can lay patterns at true scale.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "art/body_shape.h"
#include "art/body_weights.h"
#include "art/mesh_builder.h"

// Where a piece goes in the picture and its vertex colour.
struct PieceLook {
  glm::vec4 color{1};
  glm::vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1: local u (around) and v (along, 0 = top/start)
};

// Physical size of a piece: the width around it at its start and end, and its length.
struct PieceExtent {
  float widthStart = 0;
  float widthEnd = 0;
  float length = 0;
};

// Skin weights for a vertex at a model-space point.
using WeightFn = std::function<BoneWeights(const glm::vec3&)>;
// Vertex colour from the piece's local position and the model-space point.
using ColorFn = std::function<glm::vec4(float lu, float lv, const glm::vec3& p)>;

// Torso shell between a lower edge and an upper edge that may vary with the angle (necklines, backs).
struct TorsoPieceParams {
  std::function<float(float t)> topY;               // upper edge at angle t
  std::function<float(float t)> bottomY;            // lower edge at angle t
  std::function<float(float y, float t)> offset;    // distance off the body
  float tStart = -3.14159265f, tEnd = 3.14159265f;  // around; less than a full turn leaves an opening
  bool wrap = false;                                // full turn without a seam duplicate (no texture)
  int rows = 24, cols = 48;
  bool garment = true;                     // bridge the cleavage
  bool capBottom = false, capTop = false;  // close the ends at the axis
  WeightFn weights;                        // default: TorsoWeights
  ColorFn color;                           // optional per-vertex colour
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddTorsoPiece(MeshBuilder& b, const TorsoPieceParams& params, const PieceLook& look);

// Skirt loft: from topY down to a hem, radius = body hull (smoothed) + offset + flare(v).
struct SkirtPieceParams {
  float topY = 1.1f;
  std::function<float(float t)> hemY;            // hem height at angle t
  std::function<float(float v, float t)> extra;  // outward growth at fraction v (0 top, 1 hem)
  float offset = 0.006f;
  float legFollow = 0.4f;
  float hullTaper = 0.08f;  // how fast a fitted skirt may narrow below the hips (m per m)
  float drape = 0.12f;      // how fast the cloth may fall inward below its widest point (m per m)
  int rows = 32, cols = 64;
  ColorFn color;
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddSkirtPiece(MeshBuilder& b, const SkirtPieceParams& params, const PieceLook& look);
// Cross-section of the hanging skirt hull at height y (no flare): the body's, smoothed so cloth bridges
// the hollows under the hips and between the legs; offset included.
TorsoSection SkirtHull(float y, float offset, float taper);

// Tube along a limb chain from distance d0 to d1 (negative d reaches back into the torso).
struct LimbPieceParams {
  bool arm = true;
  int side = 1;
  float d0 = 0, d1 = 0.3f;
  std::function<float(float d, float t)> radius;  // default: the body radius
  float offset = 0;
  bool capStart = false, capEnd = false;
  int rows = 20, cols = 20;
  WeightFn weights;  // default: ArmWeights / LegWeights of the side
  ColorFn color;
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddLimbPiece(MeshBuilder& b, const LimbPieceParams& params, const PieceLook& look);

// Part of the head surface: polar angle from the crown (0) down to lowerPolar(azimuth), azimuth 0 = face.
struct HeadPieceParams {
  std::function<float(float azimuth)> lowerPolar;
  std::function<float(float polar, float azimuth)> offset;
  float azStart = -3.14159265f, azEnd = 3.14159265f;
  int rows = 28, cols = 56;
  bool faceUv = false;  // use the face picture's mapping instead of the look's rectangle
  WeightFn weights;     // default: HeadWeights
  ColorFn color;
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddHeadPiece(MeshBuilder& b, const HeadPieceParams& params, const PieceLook& look);

// Shell around a foot from u0 to u1 along it (0 heel, 1 toe tip), angles tStart..tEnd around (0 = top).
struct FootPieceParams {
  int side = 1;
  float u0 = 0, u1 = 1;
  float tStart = -3.14159265f, tEnd = 3.14159265f;
  std::function<float(float u, float t)> offset;
  int rows = 22, cols = 24;
  WeightFn weights;  // default: FootWeights of the side
  ColorFn color;
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddFootPiece(MeshBuilder& b, const FootPieceParams& params, const PieceLook& look);

// An ellipsoid with its own axes (columns of `axes`), rigidly weighted or by a weight function.
struct EllipsoidParams {
  glm::vec3 center{0};
  glm::vec3 radii{0.01f};
  glm::mat3 axes{1};
  int rows = 10, cols = 14;
  WeightFn weights;
  ColorFn color;
};
// Adds the ellipsoid (a piece of its own).
void AddEllipsoid(MeshBuilder& b, const EllipsoidParams& params, const PieceLook& look);

// A tube swept along a path of points with a radius (and a flattening) at each point.
struct SweepParams {
  std::vector<glm::vec3> path;
  std::vector<float> radius;   // one per path point
  std::vector<float> flatten;  // optional: section's height/width ratio per point (1 = round)
  glm::vec3 up{0, 0, 1};       // which way the section's width faces (for flattened sections)
  int cols = 10;
  bool capStart = true, capEnd = true;
  WeightFn weights;
  ColorFn color;
};
// Adds the piece to the builder and returns its physical size.
PieceExtent AddSweep(MeshBuilder& b, const SweepParams& params, const PieceLook& look);

// A flat ring (annulus) or disc facing `normal`, for lenses, soles, trims; points given as a closed outline.
struct OutlineParams {
  std::vector<glm::vec3> outline;  // closed polygon, counter-clockwise seen from the front
  glm::vec3 center{0};
  glm::vec3 normal{0, 0, 1};
  WeightFn weights;
  glm::vec4 color{1};
};
// Adds the flat fan from the centre to the outline.
void AddOutlineFan(MeshBuilder& b, const OutlineParams& params, const PieceLook& look);

// Maps a piece's local (lu, lv) into its rectangle of the picture.
inline glm::vec2 PieceUv(const PieceLook& look, float lu, float lv) {
  return {glm::mix(look.uvRect.x, look.uvRect.z, lu), glm::mix(look.uvRect.y, look.uvRect.w, lv)};
}
