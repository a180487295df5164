// The mesh renderer on its own: uploads, material colours, skinning by palette, pictures, particles and
// the read-back orientation, on small hand-made meshes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/gl_renderer_info.h"

#include "render_fixture.h"

namespace {

// A flat square of `size` facing +z at the origin, white, skinned half to bone 0 and half to bone 1.
Mesh Square(float size) {
  Mesh m;
  m.name = "square";
  float h = size / 2;
  m.positions = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
  m.normals.assign(4, glm::vec3(0, 0, 1));
  m.colors.assign(4, glm::vec4(1));
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.boneIndices = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
  m.boneWeights.assign(4, glm::vec4(1, 0, 0, 0));
  m.bindPoses = {glm::mat4(1), glm::mat4(1)};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

GlCamera Front() {
  GlCamera camera;
  camera.position = glm::vec3(0, 0, 3);
  camera.target = glm::vec3(0);
  camera.fovDegrees = 40;
  return camera;
}

TEST_F(RenderTest, UploadsAMeshOnceAndAgainOnlyWhenItsVersionChanges) {
  Mesh square = Square(1);
  uint64_t before = renderer_->uploadCount();
  for (int i = 0; i < 3; ++i)
    Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), GlMaterial{}); });
  EXPECT_EQ(renderer_->uploadCount(), before + 1);
  square.positions[2].y = 1.0f;
  square.version++;
  Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), GlMaterial{}); });
  EXPECT_EQ(renderer_->uploadCount(), before + 2);
  renderer_->Release(square);
}

// A square with a picture of four coloured quarters, made again (as generated art is) by its owner.
Mesh PaintedSquare() {
  Mesh m = Square(1);
  m.boneIndices.clear();
  m.boneWeights.clear();
  m.textureWidth = m.textureHeight = 2;
  m.textureRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  m.makeAgain = [](Mesh& into) { into.PutStreamsBack(PaintedSquare()); };
  return m;
}

// Once on the GPU, art that can be made again lets its streams go and draws the same from there; made
// again (same version) it is the same art in new buffers, taken as it is; a renderer without a copy of
// its own draws it only once it is made again.
TEST_F(RenderTest, AMeshThatLetItsStreamsGoDrawsTheSameWithoutAnotherUpload) {
  Mesh square = PaintedSquare();
  auto draw = [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), GlMaterial{}); };
  const RenderedImage kept = Render(Front(), draw);
  const uint64_t uploads = renderer_->uploadCount();
  ASSERT_TRUE(renderer_->ReleaseStreams(square));
  EXPECT_TRUE(square.IsReleased());
  EXPECT_TRUE(square.positions.capacity() == 0 && square.textureRgba.capacity() == 0);
  EXPECT_EQ(square.VertexCount(), 4u);
  EXPECT_EQ(square.IndexCount(), 6u);
  EXPECT_TRUE(renderer_->HasCurrentCopy(square));
  EXPECT_EQ(MaxDifference(kept, Render(Front(), draw)), 0);

  ASSERT_TRUE(square.MakeStreamsAgain());
  EXPECT_EQ(MaxDifference(kept, Render(Front(), draw)), 0);
  EXPECT_EQ(renderer_->uploadCount(), uploads) << "made again is not uploaded again";
  EXPECT_TRUE(renderer_->ReleaseStreams(square)) << "and goes again";

  GlMeshRenderer fresh;
  ASSERT_TRUE(fresh.Initialize());
  const RenderedImage nothing = Render(Front(), [](GlMeshRenderer&) {});
  auto drawFresh = [&](GlMeshRenderer&) {
    fresh.BeginFrame(Front(), target_->width(), target_->height());
    fresh.DrawRigid(square, glm::mat4(1), GlMaterial{});
  };
  EXPECT_FALSE(fresh.HasCurrentCopy(square));
  EXPECT_EQ(MaxDifference(nothing, Render(Front(), drawFresh)), 0) << "nothing to upload from";
  ASSERT_TRUE(square.MakeStreamsAgain());
  EXPECT_EQ(MaxDifference(kept, Render(Front(), drawFresh)), 0);
  fresh.Release(square);

  // A new version is other art: drawn from its own streams.
  square.positions[2].y = 1.0f;
  ++square.version;
  EXPECT_GT(MaxDifference(kept, Render(Front(), draw)), 100);
  EXPECT_EQ(renderer_->uploadCount(), uploads + 1);
  renderer_->Release(square);
}

TEST_F(RenderTest, OnlyUploadedArtThatCanBeMadeAgainLetsItsStreamsGo) {
  const auto nothing = [](Mesh&) {};
  struct Case {
    const char* name;
    std::function<void(Mesh&)> beforeUpload, afterUpload;
    bool uploaded = true;
  };
  const Case cases[] = {
      {"nobody can make it again", [](Mesh& m) { m.makeAgain = nullptr; }, nothing},
      {"not on this renderer's GPU", nothing, nothing, false},
      {"its picture is not there", [](Mesh& m) { m.textureRgba.clear(); }, nothing},
      {"changed since its upload", nothing, [](Mesh& m) { ++m.version; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh square = PaintedSquare();
    c.beforeUpload(square);
    if (c.uploaded) Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), GlMaterial{}); });
    c.afterUpload(square);
    EXPECT_FALSE(renderer_->ReleaseStreams(square));
    EXPECT_FALSE(square.IsReleased());
    EXPECT_EQ(square.positions.size(), 4u);
    renderer_->Release(square);
  }
}

TEST_F(RenderTest, MaterialColourMultipliesAndEmissionAdds) {
  Mesh square = Square(1.2f);
  GlMaterial red;
  red.color = glm::vec4(1, 0, 0, 1);
  RenderedImage tinted = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), red); });
  glm::vec4 c = PixelAt(tinted, 0.5f, 0.5f);
  EXPECT_GT(c.r, 0.5f);
  EXPECT_LT(c.g, 0.25f);
  EXPECT_LT(c.b, 0.25f);
  GlMaterial glowing = red;
  glowing.emission = glm::vec4(0, 0, 0.8f, 0);
  RenderedImage lit = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), glowing); });
  glm::vec4 g = PixelAt(lit, 0.5f, 0.5f);
  EXPECT_NEAR(g.r, c.r, 0.02f);
  EXPECT_GT(g.b, c.b + 0.6f);
  renderer_->Release(square);
}

// A closed surface's back faces are skipped (a mirrored placement keeps its front faces); an open one
// shows its back, darker; turning culling off draws every back face again.
TEST_F(RenderTest, BackFacesOfClosedSurfacesAreCulled) {
  const glm::mat4 turned = glm::rotate(glm::mat4(1), glm::pi<float>(), glm::vec3(0, 1, 0));
  const glm::mat4 mirrored = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
  Mesh square = Square(1.2f);
  GlMaterial material;
  auto centre = [&](const glm::mat4& model, bool closed, bool culling) {
    material.cullBackFaces = closed;
    renderer_->SetBackFaceCulling(culling);
    RenderedImage image = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, model, material); });
    renderer_->SetBackFaceCulling(true);
    return PixelAt(image, 0.5f, 0.5f);
  };
  const glm::vec4 clear(0.9f, 0.9f, 0.95f, 1);
  const glm::vec4 front = centre(glm::mat4(1), true, true);
  const glm::vec4 back = centre(turned, false, true);
  EXPECT_GT(glm::distance(front, clear), 0.05f) << "a front face shows";
  EXPECT_GT(glm::distance(back, clear), 0.05f) << "an open surface shows its back";
  EXPECT_LT(back.r, front.r) << "and the back is darker";
  EXPECT_LT(glm::distance(centre(turned, true, true), clear), 0.02f) << "a closed back face is culled";
  EXPECT_GT(glm::distance(centre(mirrored, true, true), clear), 0.05f) << "mirroring keeps the front";
  EXPECT_GT(glm::distance(centre(turned, true, false), clear), 0.05f) << "culling off draws it";
  renderer_->Release(square);
}

// The floor shading draws the same coverage in the plain vertex and material colour, without light.
TEST_F(RenderTest, FlatShadingIsThePlainMaterialColour) {
  Mesh square = Square(1.2f);
  GlMaterial red;
  red.color = glm::vec4(1, 0, 0, 1);
  renderer_->SetShading(GlShading::Flat);
  RenderedImage flat = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(square, glm::mat4(1), red); });
  renderer_->SetShading(GlShading::Toon);
  const glm::vec4 c = PixelAt(flat, 0.5f, 0.5f);
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
  EXPECT_NEAR(c.b, 0.0f, 0.01f);
  renderer_->Release(square);
}

// A flat mesh (one normal everywhere, as a backdrop picture) is lit at its corners by a program of its
// own; it looks as the per-pixel toon light makes it, front and back, textured, tinted and vertex-coloured.
// The same square with one unused vertex of another normal goes through the per-pixel program.
TEST_F(RenderTest, AFlatMeshLitAtItsCornersLooksAsLitPerPixel) {
  Mesh plane = Square(1.6f);
  plane.boneIndices.clear();
  plane.boneWeights.clear();
  plane.bindPoses.clear();
  plane.colors = {{1, 0.8f, 0.6f, 1}, {0.6f, 1, 0.8f, 1}, {0.8f, 0.6f, 1, 1}, {1, 1, 1, 1}};
  plane.textureWidth = plane.textureHeight = 4;
  for (int i = 0; i < 16; ++i)
    plane.textureRgba.insert(plane.textureRgba.end(), {uint8_t(40 + 13 * i), uint8_t(200 - 9 * i), 150, 255});
  Mesh curved = plane;
  curved.positions.push_back(glm::vec3(0));
  curved.normals.push_back(glm::normalize(glm::vec3(1, 1, 1)));
  curved.colors.push_back(glm::vec4(1));
  curved.uvs.push_back(glm::vec2(0));
  GlMaterial material;
  material.color = glm::vec4(0.9f, 0.85f, 1.0f, 1);
  material.emission = glm::vec4(0.05f, 0, 0.02f, 0);
  const glm::mat4 turned = glm::rotate(glm::mat4(1), 2.6f, glm::vec3(0.2f, 1, 0));  // its back, at a slant
  for (const glm::mat4& model : {glm::rotate(glm::mat4(1), 0.4f, glm::vec3(1, 0.3f, 0)), turned}) {
    RenderedImage flat = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(plane, model, material); });
    RenderedImage perPixel =
        Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(curved, model, material); });
    EXPECT_LE(MaxDifference(flat, perPixel), 2);
    EXPECT_GT(ChangedFraction(flat, RenderedImage(Render(Front(), [](GlMeshRenderer&) {})), 10), 0.2)
        << "the square shows";
  }
  renderer_->Release(plane);
  renderer_->Release(curved);
}

TEST_F(RenderTest, SkinsOnTheGpuFromThePalette) {
  Mesh square = Square(0.5f);
  // Bone 1 carries the right edge: moving it stretches the square to the right.
  std::vector<glm::mat4> still = {glm::mat4(1), glm::mat4(1)};
  std::vector<glm::mat4> moved = {glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(0.8f, 0, 0))};
  RenderedImage a = Render(Front(), [&](GlMeshRenderer& r) { r.DrawSkinned(square, still, GlMaterial{}); });
  RenderedImage b = Render(Front(), [&](GlMeshRenderer& r) { r.DrawSkinned(square, moved, GlMaterial{}); });
  // Left part unchanged, the area right of the square covered only when bone 1 moved.
  EXPECT_LT(MeanDifference(a, b, 0.0f, 0.3f, 0.4f, 0.7f), 3.0);
  EXPECT_GT(MeanDifference(a, b, 0.75f, 0.46f, 0.9f, 0.54f), 20.0);
  renderer_->Release(square);
}

// A skinned draw placed by a model matrix (as an icon is) shows each vertex where its bone and then the
// model put it, lit by the normal turned the same way: the same picture as the square posed by hand and
// drawn rigid with that model.
TEST_F(RenderTest, ASkinnedDrawIsPlacedByItsBonesThenItsModel) {
  Mesh square = Square(0.6f);
  const std::vector<glm::mat4> palette = {
      glm::rotate(glm::mat4(1), 0.5f, glm::vec3(0, 1, 0)),
      glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0.3f, 0.1f, 0)), -0.4f, glm::vec3(1, 0, 0))};
  const glm::mat4 model =
      glm::rotate(glm::translate(glm::mat4(1), glm::vec3(-0.2f, 0.15f, 0.1f)), 0.7f, glm::vec3(0, 0, 1));
  Mesh posed = square;
  posed.boneIndices.clear();
  posed.boneWeights.clear();
  posed.bindPoses.clear();
  for (size_t i = 0; i < posed.positions.size(); ++i) {
    const glm::mat4& bone = palette[square.boneIndices[i].x];
    posed.positions[i] = glm::vec3(bone * glm::vec4(square.positions[i], 1));
    posed.normals[i] = glm::mat3(bone) * square.normals[i];
  }
  // Unequal normals, so the posed square is lit per pixel as the skinned one is.
  ASSERT_NE(posed.normals[0], posed.normals[1]);
  const GlMaterial blue{glm::vec4(0.2f, 0.3f, 0.9f, 1)};
  RenderedImage skinned =
      Render(Front(), [&](GlMeshRenderer& r) { r.DrawSkinned(square, palette, blue, model); });
  RenderedImage rigid = Render(Front(), [&](GlMeshRenderer& r) { r.DrawRigid(posed, model, blue); });
  EXPECT_LE(MaxDifference(skinned, rigid), 2);
  EXPECT_GT(ChangedFraction(skinned, RenderedImage(Render(Front(), [](GlMeshRenderer&) {})), 10), 0.05)
      << "the square shows";
  renderer_->Release(square);
  renderer_->Release(posed);
}

TEST_F(RenderTest, PicturesFillTheViewTopRowFirstAndParticlesShow) {
  GlTexture picture;
  // Two rows: red on top, blue below.
  const uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  picture.Upload(2, 2, rgba);
  RenderedImage image =
      Render(Front(), [&](GlMeshRenderer& r) { r.DrawPicture(picture, GlPictureFit::Stretch); });
  EXPECT_GT(PixelAt(image, 0.5f, 0.1f).r, 0.9f);
  EXPECT_GT(PixelAt(image, 0.5f, 0.9f).b, 0.9f);
  RenderedImage empty = Render(Front(), [](GlMeshRenderer&) {});
  std::vector<GlParticle> sparkles = {
      {glm::vec3(0), 0.4f, glm::vec4(1, 0.9f, 0.2f, 1), 0, 0},
      {glm::vec3(0.25f, 0.4f, 0), 0.3f, glm::vec4(0.2f, 0.6f, 1, 1), 0.5f, 1}};
  RenderedImage withParticles = Render(Front(), [&](GlMeshRenderer& r) { r.DrawParticles(sparkles); });
  EXPECT_GT(MaxDifference(empty, withParticles, 0.45f, 0.45f, 0.55f, 0.55f), 100);
  EXPECT_GT(MaxDifference(empty, withParticles, 0.65f, 0.27f, 0.76f, 0.37f), 60);
}

TEST_F(RenderTest, ReadBackRowsRunTopToBottom) {
  Mesh square = Square(0.6f);
  RenderedImage image = Render(Front(), [&](GlMeshRenderer& r) {
    r.DrawRigid(square, glm::translate(glm::mat4(1), glm::vec3(0, 0.7f, 0)),
                GlMaterial{glm::vec4(0, 0, 0, 1)});
  });
  EXPECT_LT(PixelAt(image, 0.5f, 0.3f).r, 0.2f);  // upper half: the dark square
  EXPECT_GT(PixelAt(image, 0.5f, 0.7f).r, 0.8f);  // lower half: the clear colour
  renderer_->Release(square);
}

TEST(GlRendererInfoTest, SoftwareRasterisersAreToldFromGpus) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Google SwiftShader", true}, Case{"Software Rasterizer", true},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                        Case{"AMD Radeon RX 6800 (radeonsi)", false}, Case{"", false}})
    EXPECT_EQ(IsSoftwareRendererName(c.renderer), c.software) << c.renderer;
}

}  // namespace
