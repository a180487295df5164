// Accessories whose surface shuts in its volume have their back faces left out: seen from any side they
// look as they do with every face drawn (bar the odd pixel on the outline, where a far face no longer
// ties with a near one), which a hole, an inward piece or a see-through part would not.
#include <gtest/gtest.h>

#include "art/art_catalogue.h"
#include "art/garment_generators.h"
#include "render_fixture.h"

namespace {

TEST_F(RenderTest, ClosedAccessoriesLookTheSameWithTheirBackFacesLeftOut) {
  const ArtCatalogueResult loaded = LoadArtCatalogue(DefaultArtCataloguePath());
  ASSERT_TRUE(loaded.error.empty()) << loaded.error;
  int closed = 0;
  for (WardrobeCategory category :
       {WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace})
    for (const CatalogueItem& item : loaded.catalogue.Items(category)) {
      const AccessoryArt art = GenerateAccessory(category, item);
      if (!art.mesh.closed) continue;
      ++closed;
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (const glm::vec3& p : art.mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const glm::vec3 centre = (lo + hi) * 0.5f;
      const float reach = glm::length(hi - lo) * 4.0f;  // the whole item across the portrait target
      for (const glm::vec3& from : {glm::vec3(0, 0.2f, 1), glm::vec3(0.1f, -0.3f, -1),
                                    glm::vec3(1, 0.5f, 0.2f), glm::vec3(-0.6f, 1, 0.3f)}) {
        GlCamera camera;
        camera.target = centre;
        camera.position = centre + glm::normalize(from) * reach;
        camera.fovDegrees = 30;
        camera.nearPlane = reach * 0.05f;
        GlMaterial material;
        material.cullBackFaces = true;
        RenderedImage culled =
            Render(camera, [&](GlMeshRenderer& r) { r.DrawRigid(art.mesh, glm::mat4(1), material); });
        material.cullBackFaces = false;
        RenderedImage whole =
            Render(camera, [&](GlMeshRenderer& r) { r.DrawRigid(art.mesh, glm::mat4(1), material); });
        RenderedImage empty = Render(camera, [](GlMeshRenderer&) {});
        const double shown = ChangedFraction(whole, empty, 10);
        EXPECT_GT(shown, 0.001) << item.name << " is in view";
        EXPECT_LE(ChangedFraction(culled, whole, 24), shown * 0.02) << item.name;
      }
      renderer_->Release(art.mesh);
    }
  EXPECT_GT(closed, 8) << "beads, boxes and rings of tube shut in their volume";
}

}  // namespace
