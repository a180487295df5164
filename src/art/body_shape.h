// The doll's body surface as functions, shared by the body mesh and by every garment shell so that
// clothes hug the same shape: the torso's cross-sections, the limbs' radius profiles along their bone
// chains, and the head. Garment variants smooth small hollows (the cleavage) that cloth bridges over.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "art/doll_proportions.h"

// Torso cross-section at height y: half-width, front and back depth, centre z and squareness.
struct TorsoSection {
  float halfWidth;
  float front;
  float back;
  float centerZ;
  float exponent;  // superellipse exponent, 2 = ellipse
};

// The section at height y (valid from the crotch to the neck base, clamped outside).
TorsoSection TorsoSectionAt(float y);
// The section cloth follows: as TorsoSectionAt, widened at the hips over the tops of the thighs.
TorsoSection GarmentTorsoSectionAt(float y);

// Point on the torso surface at height y and angle t (0 = front, +pi/2 = her left side), pushed out by
// `offset` along the section's outward direction. `garment` bridges the cleavage.
glm::vec3 TorsoPoint(float y, float t, float offset, bool garment);

// A limb as a chain of joints with a radius at each joint and at the chain's midpoints.
struct LimbChain {
  std::array<glm::vec3, 4> joints;  // e.g. upper arm, elbow, wrist, hand end
  int count = 4;
  // Radius at distance s along the chain from its first joint, in metres.
  float (*radius)(float s) = nullptr;
  // Total length from the first to the last joint.
  float length() const;
  // Point on the chain's axis at distance s (negative s extends back past the first joint) and the
  // axis direction there, blended smoothly across joints.
  glm::vec3 AxisPoint(float s) const;
  glm::vec3 AxisDirection(float s) const;
  // Distance of a joint from the first joint.
  float JointParameter(int joint) const;
};

// The limb chains of the doll; side +1 = her left, -1 = her right.
LimbChain ArmChain(int side);
LimbChain LegChain(int side);

// A stable frame around a chain's axis at distance s: a side axis and a forward axis (towards +z), both
// unit and perpendicular to the axis. On her left the side axis points away from the body, on her right
// towards it: multiply by the side to point outward.
void ChainFrame(const LimbChain& chain, float s, glm::vec3& outward, glm::vec3& forward);

// Radius of the bare leg and arm at distance s along their chains.
float LegRadius(float s);
float ArmRadius(float s);

// Point on the head ellipsoid (shaped into a jaw and chin) for unit direction `dir` from the head centre,
// pushed out by `offset`.
glm::vec3 HeadPoint(const glm::vec3& dir, float offset);

// Foot surface: x across, y up, z along the foot; `u` 0 at the heel to 1 at the toe tip, `t` angle around
// the section (0 = top, pi = sole). Point in model space for the foot of `side`, pushed out by `offset`.
glm::vec3 FootPoint(int side, float u, float t, float offset);
// Length of the foot from heel to toe tip, and the z of the back of the heel.
float FootLength();
float FootHeelZ();

// z of the torso surface at height y and lateral position x, on the front or the back; the section's
// centre z when x lies outside the section.
float TorsoSurfaceZ(float y, float x, bool front, bool garment);
// Highest height at which the torso still reaches out to |x| (the top of the shoulder line there).
float TorsoTopAt(float x);
// A path over the shoulder at lateral position x: up the front from yFront, over the top, down the back
// to yBack, lying `offset` off the surface. `count` points.
std::vector<glm::vec3> ShoulderStrapPath(float x, float yFront, float yBack, float offset, int count);

// Centre of the doll's ear on `side` (+1 her left); the lobe hangs about 2 cm below it.
glm::vec3 DollEarCenter(int side);
// Centre of the doll's eye on `side` on the face surface.
glm::vec3 DollEyeCenter(int side);
