#include "art/seat_tuck.h"

#include <algorithm>
#include <cmath>

#include "art/body_shape.h"
#include "art/body_weights.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Where the seat's cloth is at height y in the horizontal direction `dir` (unit, from the section's centre):
// its distance from the centre, found on the seat's outline sampled all round.
float SeatReach(float y, float offset, const glm::vec2& centre, const glm::vec2& dir) {
  constexpr int kSteps = 96;
  float best = 0;
  glm::vec2 prev;
  for (int i = 0; i <= kSteps; ++i) {
    float t = -kPi + float(i) / float(kSteps) * 2 * kPi;
    glm::vec3 q = TorsoPoint(y, t, offset, true);
    glm::vec2 cur = glm::vec2(q.x, q.z) - centre;
    if (i > 0) {
      // Crossing of the ray centre + s * dir with the outline's edge prev..cur.
      glm::vec2 e = cur - prev;
      float den = dir.x * e.y - dir.y * e.x;
      if (std::fabs(den) > 1e-9f) {
        float s = (prev.x * e.y - prev.y * e.x) / den;
        float k = (prev.x * dir.y - prev.y * dir.x) / den;
        if (s > 0 && k >= 0 && k <= 1) best = std::max(best, s);
      }
    }
    prev = cur;
  }
  return best;
}

}  // namespace

// The legs reach up inside the seat so no gap opens at the crotch. Left as they are, the tops of the
// thighs (widened for the cut) come out through the seat's facets at the hips and the two pieces of cloth
// interleave in jagged patches; so the legs are drawn in to lie a clear margin inside the seat, more than
// the facets of either piece stray from the true surface. The band just under the seat's lower edge is
// drawn in too, so the leg's facets that cross that edge pass under the seat's rim rather than through it.
// Inside the seat the leg moves as the seat does, so a pose that swings the thigh keeps it under cover.
void TuckUnderSeat(MeshBuilder& b, size_t from, size_t to, float seatBottom, float seatOffset) {
  constexpr float kMargin = 0.003f, kBelowRim = 0.03f;
  b.TransformRange(from, to, [&](ArtVertex& v) {
    float y = v.position.y;
    if (y < seatBottom - kBelowRim) return;
    float rimY = std::max(y, seatBottom);
    glm::vec2 centre(0, TorsoSectionAt(rimY).centerZ);
    glm::vec2 at = glm::vec2(v.position.x, v.position.z) - centre;
    float r = glm::length(at);
    if (r < 1e-5f) return;
    glm::vec2 dir = at / r;
    // Deeper in, the margin grows: a pose turns the thigh under the seat and carries its top outward.
    float depth = std::max(0.0f, y - seatBottom);
    float limit = SeatReach(rimY, seatOffset, centre, dir) - kMargin - 0.25f * depth;
    if (r > limit) {
      glm::vec2 in = centre + dir * std::max(limit, 0.0f);
      v.position.x = in.x;
      v.position.z = in.y;
    }
    float seat = Smooth(seatBottom - 0.01f, seatBottom + 0.02f, y);
    if (seat <= 0) return;
    BoneWeights cloth = TorsoWeights(v.position);
    WeightMix mix;
    for (size_t k = 0; k < 4; ++k) {
      mix.Add(v.weights.bone[k], v.weights.weight[k] * (1 - seat));
      mix.Add(cloth.bone[k], cloth.weight[k] * seat);
    }
    v.weights = mix.Finish();
  });
}
