#include "platform/backend/sdl/gl/gl_mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/sdl/gl/gl_program_cache.h"
#include "platform/backend/sdl/gl/gl_shader.h"
#include "platform/log/log.h"

namespace {

// Each bone comes already placed by the draw's model matrix and as its three affine rows (the last row of
// a bone or model matrix is always 0 0 0 1): the vertex shader blends 12 numbers per bone and multiplies
// nothing more per vertex. A rigid draw passes its model matrix as bone 0. The blend is turned back into
// columns to place the vertex: the same products summed in the same order as a full matrix makes them, so
// an edge that falls within a rounding step of a pixel's centre stays on the same side of it. The picture's
// coordinates ride in the spare fourth components of the normal and the world point: three interpolated
// vectors instead of four, which a software rasteriser sets up for every triangle and interpolates at every
// pixel.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat3x4 uBones[64];
uniform int uSkinned;
out vec4 vNormalU;
out vec4 vWorldV;
out vec4 vColor;
void main() {
  mat3x4 m = uBones[0];
  if (uSkinned != 0) {
    m = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y + uBones[aBones.z] * aWeights.z +
        uBones[aBones.w] * aWeights.w;
  }
  mat4x3 placed = transpose(m);
  vec3 world = placed * vec4(aPosition, 1.0);
  vNormalU = vec4(mat3(placed) * aNormal, aUv.x);
  vWorldV = vec4(world, aUv.y);
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The toon light at a point whose normal `n` faces the viewer (`toEye`, normalised): the light in three
// softened bands (shade, half-light and light) over a sky/ground ambient, and a rim towards the silhouette
// that grows as the cube of how far the surface turns away (three products: a software rasteriser makes a
// power of two polynomials at every pixel).
// Shared by the per-pixel program and the flat-mesh program, which works it out at the corners.
const char* kToonLight = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRim;
uniform vec3 uEye;
void ToonLight(vec3 n, vec3 toEye, out vec3 light, out vec3 rimLight) {
  float ndl = dot(n, uToLight);
  float ramp = 0.45 * smoothstep(-0.45, -0.2, ndl) + 0.55 * smoothstep(0.02, 0.26, ndl);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  float away = 1.0 - facing;
  float rim = away * away * away;
  light = ambient + uLightColor * ramp;
  rimLight = uRim * rim * (0.35 + 0.65 * ramp);
}
)";

// The toon look: three softened light bands, a sky/ground ambient and a rim towards the silhouette.
// Back faces (the inside of a skirt) are lit as seen from behind and a little darker. The light's
// direction comes normalised; meshes without a picture skip the texture fetch.
const std::string kMeshFragment = std::string(R"(#version 330 core
in vec4 vNormalU;
in vec4 vWorldV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uColor;
uniform vec4 uEmission;
out vec4 fragColor;
)") + kToonLight + R"(
void main() {
  vec3 n = normalize(vNormalU.xyz);
  if (!gl_FrontFacing) n = -n;
  vec4 base = vColor * uColor;
  if (uTextured != 0) base *= texture(uTexture, vec2(vNormalU.w, vWorldV.w));
  vec3 light, rimLight;
  ToonLight(n, normalize(uEye - vWorldV.xyz), light, rimLight);
  vec3 color = base.rgb * light + rimLight;
  if (!gl_FrontFacing) color *= 0.72;
  fragColor = vec4(color + uEmission.rgb, base.a);
}
)";

// The toon look for a flat mesh (a backdrop picture, a card): its normal is the same everywhere, so the
// light bands, the ambient and the rim are worked out at the corners (where they are the same sums the
// fragment shader above makes at every pixel) and only the picture is read per pixel. A software rasteriser
// pays for every fragment instruction of a full-screen picture.
const std::string kPlaneVertex = std::string(R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec4 uColor;
out vec3 vLitFront;
out vec3 vLitBack;
out vec3 vRimFront;
out vec3 vRimBack;
out float vAlpha;
out vec2 vUv;
)") + kToonLight + R"(
void Light(vec3 n, vec3 toEye, vec3 base, out vec3 lit, out vec3 rimLight) {
  vec3 light;
  ToonLight(n, toEye, light, rimLight);
  lit = base * light;
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(uModel) * aNormal);
  vec3 toEye = normalize(uEye - world.xyz);
  vec3 base = aColor.rgb * uColor.rgb;
  Light(n, toEye, base, vLitFront, vRimFront);
  Light(-n, toEye, base, vLitBack, vRimBack);
  vAlpha = aColor.a * uColor.a;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

const char* kPlaneFragment = R"(#version 330 core
in vec3 vLitFront;
in vec3 vLitBack;
in vec3 vRimFront;
in vec3 vRimBack;
in float vAlpha;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uEmission;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec3 color = gl_FrontFacing ? vLitFront * texel.rgb + vRimFront : (vLitBack * texel.rgb + vRimBack) * 0.72;
  fragColor = vec4(color + uEmission.rgb, vAlpha * texel.a);
}
)";

// The cheapest shading of the same geometry (vertex and material colours, no light): the rasteriser's own
// cost for the scene, the floor the toon look is measured against.
const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * uColor;
}
)";

const char* kScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uUvScale;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (uMode == 0) {
    vec2 uv = (vUv - 0.5) * uUvScale + 0.5;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) { fragColor = uTop; return; }
    fragColor = vec4(texture(uTexture, vec2(uv.x, 1.0 - uv.y)).rgb, 1.0);
  } else {
    vec4 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    float d = length((vUv - vec2(0.5, 0.55)) * vec2(1.0, 1.1));
    c.rgb *= 1.0 - 0.22 * smoothstep(0.3, 0.85, d);
    c.rgb += 0.08 * (1.0 - smoothstep(0.0, 0.45, d));
    fragColor = vec4(c.rgb, 1.0);
  }
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
layout(location = 4) in float aShape;
uniform mat4 uViewProj;
uniform float uPointScale;
out vec4 vColor;
out float vRotation;
out float vShape;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  gl_PointSize = clamp(aSize * uPointScale / max(gl_Position.w, 0.001), 1.0, 256.0);
  vColor = aColor;
  vRotation = aRotation;
  vShape = aShape;
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
in float vRotation;
in float vShape;
out vec4 fragColor;
void main() {
  vec2 p = gl_PointCoord * 2.0 - 1.0;
  float alpha;
  if (vShape < 0.5) {
    float d = length(p);
    float glow = 1.0 - smoothstep(0.0, 1.0, d);
    float cross = max(0.0, 1.0 - abs(p.x) * 8.0) * (1.0 - abs(p.y)) + max(0.0, 1.0 - abs(p.y) * 8.0) * (1.0 - abs(p.x));
    alpha = clamp(glow * glow + cross * 0.8, 0.0, 1.0);
  } else {
    float c = cos(vRotation), s = sin(vRotation);
    vec2 q = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
    vec2 e = abs(q) - vec2(0.75, 0.42);
    alpha = 1.0 - smoothstep(-0.05, 0.05, max(e.x, e.y));
  }
  if (alpha <= 0.01) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
  uint8_t bones[4];
  float weights[4];
};
static_assert(sizeof(PackedVertex) == 56, "tightly packed vertex");

uint8_t ToByte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A draw's bones as the mesh vertex shader takes them: each placed by the model matrix, as its first three
// rows (a mat3x4 column each). Without a palette the model matrix alone is bone 0.
struct PlacedBones {
  std::array<float, 12 * GlMeshRenderer::kMaxBones> rows;
  GLsizei count = 0;
};

void PlaceBones(const glm::mat4* palette, size_t count, const glm::mat4& model, PlacedBones& out) {
  out.count = palette ? GLsizei(std::min<size_t>(count, GlMeshRenderer::kMaxBones)) : 1;
  for (GLsizei i = 0; i < out.count; ++i) {
    const glm::mat4 placed = palette ? model * palette[i] : model;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) out.rows[size_t(i) * 12 + size_t(r) * 4 + size_t(c)] = placed[c][r];
  }
}

}  // namespace

GlMeshRenderer::~GlMeshRenderer() {
  if (!ready()) return;
  ReleaseAll();
  glDeleteProgram(meshProgram_);
  glDeleteProgram(planeProgram_);
  for (uint32_t p : {flatProgram_, screenProgram_, particleProgram_})
    if (p) glDeleteProgram(p);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
}

bool GlMeshRenderer::BuildLater(uint32_t& program, const char* vertex, const char* fragment) {
  if (program) return true;
  if (laterFailed_) return false;
  std::string error;
  program = BuildGlProgram(vertex, fragment, &error);
  if (!program) {
    laterFailed_ = true;
    Log::Write("Mesh renderer: a shader program cannot be built (" + error + "); those draws are left out");
    return false;
  }
  auto loc = [](uint32_t p, const char* name) { return int(glGetUniformLocation(p, name)); };
  if (&program == &flatProgram_)
    fu_ = {loc(flatProgram_, "uViewProj"), loc(flatProgram_, "uBones"), loc(flatProgram_, "uSkinned"),
           loc(flatProgram_, "uColor")};
  else if (&program == &screenProgram_)
    su_ = {loc(screenProgram_, "uTexture"), loc(screenProgram_, "uUvScale"), loc(screenProgram_, "uTop"),
           loc(screenProgram_, "uBottom"), loc(screenProgram_, "uMode")};
  else
    pu_ = {loc(particleProgram_, "uViewProj"), loc(particleProgram_, "uPointScale")};
  return true;
}

bool GlMeshRenderer::Initialize(std::string* error) {
  if (ready()) return true;
  meshProgram_ = BuildGlProgram(kMeshVertex, kMeshFragment.c_str(), error);
  if (!meshProgram_) return false;
  planeProgram_ = BuildGlProgram(kPlaneVertex.c_str(), kPlaneFragment, error);
  if (!planeProgram_) {
    glDeleteProgram(meshProgram_);
    meshProgram_ = 0;
    return false;
  }
  // The flat, screen and particle programs are built when first drawn with (the flat shading is a
  // benchmark's, the full-screen backdrop and picture the item icons' and portraits', the particles a
  // celebration's): a program holds several hundred kilobytes of the software renderer's memory, and its
  // first draws more. The ones the game draws are kept for later launches now if this one compiles anyway,
  // so that the launch that first draws them loads them instead of starting the compiler.
  GlProgramCache::PrepareShared(kScreenVertex, kScreenFragment);
  GlProgramCache::PrepareShared(kParticleVertex, kParticleFragment);
  auto loc = [](uint32_t p, const char* name) { return int(glGetUniformLocation(p, name)); };
  // The plane program has no bones and always reads its picture: those locations are -1, which GL skips.
  auto toonUniforms = [&](uint32_t p) {
    return MeshUniforms{loc(p, "uViewProj"),   loc(p, "uModel"),   loc(p, "uBones"),    loc(p, "uSkinned"),
                        loc(p, "uTexture"),    loc(p, "uColor"),   loc(p, "uEmission"), loc(p, "uToLight"),
                        loc(p, "uLightColor"), loc(p, "uSky"),     loc(p, "uGround"),   loc(p, "uRim"),
                        loc(p, "uEye"),        loc(p, "uTextured")};
  };
  mu_ = toonUniforms(meshProgram_);
  planeUniforms_ = toonUniforms(planeProgram_);

  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const GLsizei stride = sizeof(GlParticle);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlParticle, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlParticle, size));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlParticle, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlParticle, rotation));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GlParticle, shape));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  white_.Upload(1, 1, white);
  return true;
}

void GlMeshRenderer::BeginFrame(const GlCamera& camera, int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  float aspect = float(width_) / float(height_);
  projection_ = camera.Projection(aspect);
  viewProjection_ = projection_ * camera.View();
  eye_ = camera.position;
  glViewport(0, 0, width_, height_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_MULTISAMPLE);
}

void GlMeshRenderer::Clear(const glm::vec4& color) {
  glClearColor(color.r, color.g, color.b, color.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlMeshRenderer::IsCurrent(const GpuMesh& gpu, const Mesh& mesh) const {
  if (gpu.vao == 0 || gpu.version != mesh.version || gpu.vertexCount != mesh.VertexCount() ||
      gpu.indexCount != int32_t(mesh.IndexCount()))
    return false;
  // A released mesh has no buffers to compare; one made again has new ones of the same art.
  return mesh.IsReleased() || gpu.streamsReleased ||
         (gpu.positionData == mesh.positions.data() && gpu.textureData == mesh.textureRgba.data());
}

GlMeshRenderer::GpuMesh& GlMeshRenderer::Prepare(const Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  if (it == meshes_.end()) it = meshes_.emplace(&mesh, GpuMesh{}).first;
  GpuMesh& gpu = it->second;
  if (IsCurrent(gpu, mesh)) {
    if (gpu.streamsReleased && !mesh.IsReleased()) {
      gpu.streamsReleased = false;
      gpu.positionData = mesh.positions.data();
      gpu.textureData = mesh.textureRgba.data();
    }
  } else if (!mesh.IsReleased()) {
    Upload(mesh, gpu);
  } else if (gpu.vao != 0) {
    // Its streams are gone and the copy here is of other ones: drawn from neither until made again.
    Release(mesh);
    return meshes_.emplace(&mesh, GpuMesh{}).first->second;
  }
  return gpu;
}

bool GlMeshRenderer::HasCurrentCopy(const Mesh& mesh) const {
  auto it = meshes_.find(&mesh);
  return it != meshes_.end() && IsCurrent(it->second, mesh);
}

bool GlMeshRenderer::ReleaseStreams(Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  if (it == meshes_.end() || !IsCurrent(it->second, mesh) || !mesh.ReleaseStreams()) return false;
  it->second.streamsReleased = true;
  return true;
}

void GlMeshRenderer::Upload(const Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  size_t n = mesh.positions.size();
  staging_.resize(n * sizeof(PackedVertex));
  for (size_t i = 0; i < n; ++i) {
    PackedVertex v{};
    std::memcpy(v.position, &mesh.positions[i], sizeof(v.position));
    glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 0, 1);
    std::memcpy(v.normal, &normal, sizeof(v.normal));
    glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    v.color[0] = ToByte(c.r);
    v.color[1] = ToByte(c.g);
    v.color[2] = ToByte(c.b);
    v.color[3] = ToByte(c.a);
    glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    if (i < mesh.boneIndices.size()) {
      for (int k = 0; k < 4; ++k)
        v.bones[k] = uint8_t(std::min<uint32_t>(mesh.boneIndices[i][k], kMaxBones - 1));
    }
    glm::vec4 w = i < mesh.boneWeights.size() ? mesh.boneWeights[i] : glm::vec4(1, 0, 0, 0);
    std::memcpy(v.weights, &w, sizeof(v.weights));
    std::memcpy(staging_.data() + i * sizeof(PackedVertex), &v, sizeof(v));
  }
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size()), staging_.data(), GL_STATIC_DRAW);
  // Uploads come with put-ons, not frames: the doll's interleaved copy is not worth keeping between them.
  std::vector<uint8_t>().swap(staging_);
  const GLsizei stride = sizeof(PackedVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(PackedVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, (void*)offsetof(PackedVertex, bones));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, weights));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  if (mesh.HasTexture() &&
      mesh.textureRgba.size() >= size_t(mesh.textureWidth) * size_t(mesh.textureHeight) * 4) {
    gpu.texture.Upload(mesh.textureWidth, mesh.textureHeight, mesh.textureRgba.data());
  } else {
    gpu.texture.Release();
  }
  // One normal for every vertex: a flat mesh, lit at its corners.
  gpu.flatNormal = !mesh.normals.empty() && mesh.normals.size() == n &&
                   std::all_of(mesh.normals.begin(), mesh.normals.end(),
                               [&](const glm::vec3& v) { return v == mesh.normals[0]; });
  gpu.version = mesh.version;
  gpu.streamsReleased = false;
  gpu.positionData = mesh.positions.data();
  gpu.textureData = mesh.textureRgba.data();
  gpu.vertexCount = n;
  gpu.indexCount = int32_t(mesh.indices.size());
}

void GlMeshRenderer::Draw(const Mesh& mesh, const glm::mat4* palette, size_t count, const glm::mat4& model,
                          const GlMaterial& material) {
  if (!ready() || mesh.VertexCount() == 0 || mesh.IndexCount() == 0) return;
  GpuMesh& gpu = Prepare(mesh);
  if (gpu.vao == 0) return;
  const bool skinned = palette != nullptr && count > 0 && mesh.IsSkinned();
  const bool plane = gpu.flatNormal && !skinned;
  if (shading_ == GlShading::Flat) {
    if (!BuildLater(flatProgram_, kMeshVertex, kFlatFragment)) return;
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(fu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    PlacedBones bones;
    PlaceBones(skinned ? palette : nullptr, count, model, bones);
    glUniformMatrix3x4fv(fu_.bones, bones.count, GL_FALSE, bones.rows.data());
    glUniform1i(fu_.skinned, skinned ? 1 : 0);
    glUniform4fv(fu_.color, 1, glm::value_ptr(material.color));
  } else {
    const MeshUniforms& u = plane ? planeUniforms_ : mu_;
    glUseProgram(plane ? planeProgram_ : meshProgram_);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    if (plane) {
      glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    } else {
      PlacedBones bones;
      PlaceBones(skinned ? palette : nullptr, count, model, bones);
      glUniformMatrix3x4fv(u.bones, bones.count, GL_FALSE, bones.rows.data());
      glUniform1i(u.skinned, skinned ? 1 : 0);
    }
    glUniform4fv(u.color, 1, glm::value_ptr(material.color));
    glUniform4fv(u.emission, 1, glm::value_ptr(material.emission));
    const glm::vec3 toLight = glm::normalize(lighting_.toLight);
    glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lighting_.lightColor));
    glUniform3fv(u.sky, 1, glm::value_ptr(lighting_.skyAmbient));
    glUniform3fv(u.ground, 1, glm::value_ptr(lighting_.groundAmbient));
    glUniform3fv(u.rim, 1, glm::value_ptr(lighting_.rimColor));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye_));
    glUniform1i(u.textured, gpu.texture.valid() ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.texture.valid() ? gpu.texture.name() : white_.name());
    glUniform1i(u.texture, 0);
  }
  // A closed surface never shows its inside: its back faces are left out before they are shaded. A
  // mirroring model matrix turns the winding over.
  if (material.cullBackFaces && cullingAllowed_) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  if (material.transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void GlMeshRenderer::DrawSkinned(const Mesh& mesh, std::span<const glm::mat4> palette,
                                 const GlMaterial& material, const glm::mat4& model) {
  Draw(mesh, palette.data(), palette.size(), model, material);
}

void GlMeshRenderer::DrawRigid(const Mesh& mesh, const glm::mat4& model, const GlMaterial& material) {
  Draw(mesh, nullptr, 0, model, material);
}

void GlMeshRenderer::FullScreen(uint32_t texture, const glm::vec2& uvScale, const glm::vec4& top,
                                const glm::vec4& bottom, int mode) {
  if (!ready() || !BuildLater(screenProgram_, kScreenVertex, kScreenFragment)) return;
  glUseProgram(screenProgram_);
  glUniform2fv(su_.uvScale, 1, glm::value_ptr(uvScale));
  glUniform4fv(su_.top, 1, glm::value_ptr(top));
  glUniform4fv(su_.bottom, 1, glm::value_ptr(bottom));
  glUniform1i(su_.mode, mode);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : white_.name());
  glUniform1i(su_.texture, 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void GlMeshRenderer::DrawPicture(const GlTexture& picture, GlPictureFit fit) {
  if (!picture.valid()) return;
  float viewAspect = float(width_) / float(height_);
  float picAspect = float(picture.width()) / float(std::max(picture.height(), 1));
  glm::vec2 scale(1);
  if (fit == GlPictureFit::Cover) {
    if (viewAspect > picAspect)
      scale.y = picAspect / viewAspect;
    else
      scale.x = viewAspect / picAspect;
  } else if (fit == GlPictureFit::Contain) {
    if (viewAspect > picAspect)
      scale.x = viewAspect / picAspect;
    else
      scale.y = picAspect / viewAspect;
  }
  FullScreen(picture.name(), scale, glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 1), 0);
}

void GlMeshRenderer::DrawBackdrop(const glm::vec4& top, const glm::vec4& bottom) {
  FullScreen(0, glm::vec2(1), top, bottom, 1);
}

void GlMeshRenderer::DrawParticles(std::span<const GlParticle> particles) {
  if (!ready() || particles.empty()) return;
  if (!BuildLater(particleProgram_, kParticleVertex, kParticleFragment)) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  size_t bytes = particles.size_bytes();
  if (bytes > particleCapacity_) {
    particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), particles.data());
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1f(pu_.pointScale, float(height_) * projection_[1][1] * 0.5f);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleVao_);
  glDrawArrays(GL_POINTS, 0, GLsizei(particles.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlMeshRenderer::Release(const Mesh& mesh) {
  auto it = meshes_.find(&mesh);
  if (it == meshes_.end()) return;
  GpuMesh& gpu = it->second;
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  meshes_.erase(it);
}

void GlMeshRenderer::ReleaseAll() {
  for (auto& [mesh, gpu] : meshes_) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  }
  meshes_.clear();
}
