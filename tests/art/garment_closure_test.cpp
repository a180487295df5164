// Which generated surfaces shut in their volume (and so may have their back faces left out): small
// hand-made pieces with and without an opening, a fold, an inward side or see-through colour.
#include <algorithm>

#include <gtest/gtest.h>

#include "art/body_pieces.h"
#include "art/garment_closure.h"
#include "art/mesh_builder.h"

namespace {

Mesh Build(MeshBuilder& b) {
  return b.Build("piece", nullptr);
}

// A bead: a grid closed at its poles, its seam (where the picture wraps) made of duplicated points.
void AddBead(MeshBuilder& b, const glm::vec3& at) {
  EllipsoidParams bead;
  bead.center = at;
  bead.radii = glm::vec3(0.02f, 0.015f, 0.01f);
  AddEllipsoid(b, bead, PieceLook{});
}

// Each case builds its own mesh through a lambda without captures, which is what lets it convert
// to the plain function pointer in the table. Most failing cases start from the bead that passes
// and spoil one thing, so a wrong answer points at the property that was missed.
TEST(GarmentClosure, ClosedOpaqueSurfacesAndEveryWayOfNotBeingOne) {
  struct Case {
    const char* what;
    Mesh (*make)();
    bool shuts;
  };
  const Case cases[] = {
      {"a bead",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         return Build(b);
       },
       true},
      {"two beads apart",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         // The centres are 0.1 apart and the beads reach only 0.02 each way, so this is two
         // separate closed pieces in one mesh.
         AddBead(b, glm::vec3(0.1f, 0, 0));
         return Build(b);
       },
       true},
      {"a bead with one triangle missing",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         Mesh m = Build(b);
         // Three indices make one triangle; dropping the last three leaves a hole whose edges have
         // a triangle on one side only.
         m.indices.resize(m.indices.size() - 3);
         return m;
       },
       false},
      {"a bead and an open tube",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         SweepParams tube;
         tube.path = {glm::vec3(0.1f, 0, 0), glm::vec3(0.1f, 0.05f, 0)};
         tube.radius = {0.005f, 0.005f};
         // Without caps both ends of the tube stay open, and one open piece is enough to spoil the
         // mesh although the bead beside it is closed.
         tube.capStart = tube.capEnd = false;
         AddSweep(b, tube, PieceLook{});
         return Build(b);
       },
       false},
      {"a capped tube",
       [] {
         MeshBuilder b;
         SweepParams tube;
         // No cap flags are set here, so the expected result relies on SweepParams capping both
         // ends by default.
         tube.path = {glm::vec3(0), glm::vec3(0, 0.03f, 0), glm::vec3(0.01f, 0.06f, 0)};
         tube.radius = {0.005f, 0.006f, 0.004f};
         AddSweep(b, tube, PieceLook{});
         return Build(b);
       },
       true},
      {"a bead turned inside out",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         Mesh m = Build(b);
         // Swapping two corners reverses a triangle's winding. The surface is as closed as before,
         // but its front faces now look inward.
         for (size_t t = 0; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
         return m;
       },
       false},
      {"a bead with one triangle laid twice",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         Mesh m = Build(b);
         m.indices.insert(m.indices.end(), m.indices.begin(), m.indices.begin() + 3);
         return m;
       },
       false},
      {"a see-through bead",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         Mesh m = Build(b);
         // A single vertex below full alpha is enough to refuse the whole mesh.
         m.colors[0].a = 0.5f;
         return m;
       },
       false},
      {"a bead with a see-through texel",
       [] {
         MeshBuilder b;
         AddBead(b, glm::vec3(0));
         Mesh m = Build(b);
         m.textureWidth = m.textureHeight = 2;
         m.textureRgba.assign(16, 255);
         // Four texels of four bytes make the 16 above; byte 7 is 4 + 3, the alpha of the second
         // texel.
         m.textureRgba[7] = 100;
         return m;
       },
       false},
      {"nothing", [] { return Mesh{}; }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShutsInItsVolume(c.make()), c.shuts) << c.what;
}

}  // namespace
