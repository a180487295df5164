// The mesh renderer on OpenGL 3.3 core: uploads each Mesh once (again only when Mesh::version changes),
// draws skinned meshes skinned on the GPU from a per-draw palette of bone matrices and rigid meshes with
// a model matrix, lit with a soft toon ramp and a rim light. Also draws full-screen pictures, gradient
// backdrops and point particles. Independent of scene objects: callers pass meshes, matrices, colours
// and a camera. Every call needs the GL context current that was current at Initialize.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/gl_camera.h"
#include "platform/backend/sdl/gl/gl_texture.h"
#include "platform/render/mesh.h"

// Material colours of one draw: "_Color" multiplies the vertex colour (and texture), "_EmissionColor" adds.
struct GlMaterial {
  glm::vec4 color{1};
  glm::vec4 emission{0};
  bool transparent = false;    // alpha-blended; draw after the opaque meshes
  bool cullBackFaces = false;  // a closed surface: its back faces are never seen, so they are not drawn
};

// How meshes are shaded: the game's toon look, or flat vertex and material colours (the cheapest shading
// of the same geometry, for measuring what the look costs).
enum class GlShading { Toon, Flat };

// Scene lighting: one key light, a sky/ground ambient and a rim light.
struct GlLighting {
  glm::vec3 toLight = glm::normalize(glm::vec3(0.3f, 0.5f, 0.85f));  // direction towards the key light
  glm::vec3 lightColor{0.62f, 0.60f, 0.58f};
  glm::vec3 skyAmbient{0.50f, 0.50f, 0.56f};
  glm::vec3 groundAmbient{0.40f, 0.36f, 0.38f};
  glm::vec3 rimColor{0.30f, 0.28f, 0.34f};  // strongest where the surface turns edge-on to the viewer
};

// One particle: a point sprite of `size` world units; shape 0 = soft round sparkle, 1 = confetti square.
struct GlParticle {
  glm::vec3 position{0};
  float size = 0.05f;
  glm::vec4 color{1};
  float rotation = 0;  // radians, for confetti
  float shape = 0;
};

// How a full-screen picture fills a viewport of another aspect.
enum class GlPictureFit { Cover, Contain, Stretch };

class GlMeshRenderer {
 public:
  static constexpr int kMaxBones = 64;

  GlMeshRenderer() = default;
  ~GlMeshRenderer();
  GlMeshRenderer(const GlMeshRenderer&) = delete;
  GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

  // Compiles the shaders and creates shared buffers; false with the compiler's message on failure.
  bool Initialize(std::string* error = nullptr);
  bool ready() const { return meshProgram_ != 0; }

  // Starts drawing a view of `width` x `height` pixels into the bound framebuffer.
  void BeginFrame(const GlCamera& camera, int width, int height);
  // Clears colour and depth.
  void Clear(const glm::vec4& color);
  void SetLighting(const GlLighting& lighting) { lighting_ = lighting; }
  void SetShading(GlShading shading) { shading_ = shading; }
  GlShading shading() const { return shading_; }
  // Whether materials that ask for it have their back faces culled (on by default; off to compare).
  void SetBackFaceCulling(bool allowed) { cullingAllowed_ = allowed; }
  const GlLighting& lighting() const { return lighting_; }

  // Draws a skinned mesh; palette[i] = boneWorld[i] * mesh.bindPoses[i] for the mesh's bone list (at most
  // kMaxBones; extra entries are ignored), then `model` (identity when the palette is already in world).
  void DrawSkinned(const Mesh& mesh, std::span<const glm::mat4> palette, const GlMaterial& material,
                   const glm::mat4& model = glm::mat4(1));
  // Draws a mesh placed by a model matrix (a skinned mesh drawn this way shows its rest pose).
  void DrawRigid(const Mesh& mesh, const glm::mat4& model, const GlMaterial& material);
  // Draws a picture over the whole viewport, behind everything drawn later (depth untouched).
  void DrawPicture(const GlTexture& picture, GlPictureFit fit = GlPictureFit::Cover);
  // Fills the viewport with a vertical gradient and a soft vignette, for icon backdrops.
  void DrawBackdrop(const glm::vec4& top, const glm::vec4& bottom);
  // Draws particles, blended, without writing depth.
  void DrawParticles(std::span<const GlParticle> particles);

  // Forgets a mesh's GPU copy; call it before a Mesh is destroyed. (A later Mesh at the same address
  // is re-uploaded when its version, sizes or stream buffers differ, but releasing frees the GPU memory.)
  void Release(const Mesh& mesh);
  void ReleaseAll();
  // Whether the mesh's GPU copy here is the mesh as it is now (drawing it uploads nothing).
  bool HasCurrentCopy(const Mesh& mesh) const;
  // Lets the CPU streams of a mesh that can be made again go once its GPU copy here is current; the very
  // streams made again later are taken for that copy, not uploaded again. True when they went.
  bool ReleaseStreams(Mesh& mesh);
  // Number of mesh uploads so far (first uploads and re-uploads), for tests and diagnostics.
  uint64_t uploadCount() const { return uploads_; }

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    GlTexture texture;
    uint64_t version = 0;
    size_t vertexCount = 0;
    int32_t indexCount = 0;
    bool flatNormal = false;  // every vertex has the same normal (drawn by the plane program)
    // Where the streams lived at upload: a different Mesh at a reused address almost surely has other
    // buffers.
    const void* positionData = nullptr;
    const void* textureData = nullptr;
    // The mesh let its streams go after this copy was made: whatever comes back at the same version is
    // the same art in new buffers.
    bool streamsReleased = false;
  };
  // The mesh's GPU copy, uploaded when it is not current; vao stays 0 when there is nothing to upload from
  // (a released mesh that has not been made again).
  GpuMesh& Prepare(const Mesh& mesh);
  bool IsCurrent(const GpuMesh& gpu, const Mesh& mesh) const;
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  void Draw(const Mesh& mesh, const glm::mat4* palette, size_t count, const glm::mat4& model,
            const GlMaterial& material);
  void FullScreen(uint32_t texture, const glm::vec2& uvScale, const glm::vec4& top, const glm::vec4& bottom,
                  int mode);

  // Builds `program` from its sources if it is not built yet; false (logged once) when it cannot be.
  bool BuildLater(uint32_t& program, const char* vertex, const char* fragment);

  uint32_t meshProgram_ = 0, planeProgram_ = 0, flatProgram_ = 0, screenProgram_ = 0, particleProgram_ = 0;
  bool laterFailed_ = false;
  GlShading shading_ = GlShading::Toon;
  bool cullingAllowed_ = true;
  uint32_t emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0;
  size_t particleCapacity_ = 0;
  GlTexture white_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<uint8_t> staging_;  // interleaved vertices, held only during an upload
  GlLighting lighting_;
  glm::mat4 viewProjection_{1}, projection_{1};
  glm::vec3 eye_{0};
  int width_ = 1, height_ = 1;
  uint64_t uploads_ = 0;

  struct MeshUniforms {
    int viewProj, model, bones, skinned, texture, color, emission, toLight, lightColor, sky, ground, rim, eye,
        textured;
  } mu_{}, planeUniforms_{};
  struct FlatUniforms {
    int viewProj, bones, skinned, color;
  } fu_{};
  struct ScreenUniforms {
    int texture, uvScale, top, bottom, mode;
  } su_{};
  struct ParticleUniforms {
    int viewProj, pointScale;
  } pu_{};
};
