/*
 * Turns the scene's draw list into GL calls, with Frame as the one path behind both Draw and
 * DrawFrom. Frame walks the scene, picks a camera, aims the light from it, draws the opaque
 * meshes, then the see-through ones from far to near, and last the particles. Signature takes the
 * same walk but only hashes what it finds, so it refills the same list and matrix cache that Frame
 * uses. The list holds raw pointers, good only until the scene changes, which is why both calls
 * collect it afresh.
 */
#include "platform/backend/sdl/world/world_renderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/backend/sdl/frame_signature.h"
#include "platform/backend/sdl/world/world_camera.h"
#include "platform/backend/sdl/world/world_particles.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

const glm::vec4 kDefaultClear{0.95f, 0.9f, 0.93f, 1};
// Direction towards the key light in the camera's frame (right, up, towards the viewer).
constexpr float kKeyRight = 0.35f, kKeyUp = 0.3f, kKeyFront = 0.9f;

glm::vec4 ToVec(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// The material's "_Color" and "_EmissionColor" (the emission adds light, so its alpha plays no part).
GlMaterial MaterialOf(const MaterialPtr& material, bool transparentPass) {
  GlMaterial out;
  if (material) {
    out.color = ToVec(material->GetColor("_Color"));
    out.emission = glm::vec4(glm::vec3(ToVec(material->GetColor("_EmissionColor"))), 0);
  }
  out.transparent = transparentPass;
  return out;
}

bool IsTransparent(const MaterialPtr& material, const WorldMeshInfo& info) {
  return info.translucent || (material && material->GetColor("_Color").a < Mesh::kOpaqueAlpha);
}

}  // namespace

WorldRenderer::~WorldRenderer() {
  Release();
}

// The reserved sizes are starting capacities, not limits. A second call once ready builds nothing,
// and a failed build drops the half-made renderer so that ready() stays false.
bool WorldRenderer::Initialize(std::string* error) {
  transparent_.reserve(32);
  particles_.reserve(1024);
  list_.skinned.reserve(64);
  list_.rigid.reserve(64);
  list_.effects.reserve(8);
  covered_.reserve(8);
  if (ready()) return true;
  gl_ = std::make_unique<GlMeshRenderer>();
  if (gl_->Initialize(error)) return true;
  gl_.reset();
  return false;
}

void WorldRenderer::Release() {
  if (!gl_) return;
  meshes_.Clear(*gl_);
  gl_.reset();
}

void WorldRenderer::Draw(int viewportW, int viewportH) {
  Frame(nullptr, viewportW, viewportH);
}

uint64_t WorldRenderer::Signature(int width, int height) {
  FrameSignature signature;
  signature.Add(width);
  signature.Add(height);
  if (!ready()) return signature.Value();
  walk_.Collect(list_);
  // Matrices cached by an earlier call would hide objects that have moved since.
  world_.Clear();
  auto material = [&](const MaterialPtr& m) {
    signature.Add(m.get());
    if (!m) return;
    for (const char* name : {"_Color", "_EmissionColor"}) {
      const Color c = m->GetColor(name);
      signature.Add(glm::vec4(c.r, c.g, c.b, c.a));
    }
  };
  auto mesh = [&](const Mesh* m) {
    signature.Add(m);
    if (!m) return;
    // The version and the array addresses stand in for the contents, so mesh data edited in place
    // goes unnoticed unless its version changes too.
    signature.Add(m->version);
    signature.Add(m->positions.data());
    signature.Add(m->textureRgba.data());
  };
  if (Camera* camera = list_.camera) {
    signature.Add(world_.Of(camera->GetTransform()));
    signature.Add(glm::vec4(camera->fieldOfView, camera->nearPlane, camera->farPlane, 0));
    signature.Add(camera->clearColor);
  }
  for (SkinnedMeshRenderer* r : list_.skinned) {
    signature.Add(r);
    mesh(r->sharedMesh.get());
    material(r->sharedMaterial);
    signature.Add(world_.Of(r->GetTransform()));
    // A missing bone adds a zero matrix, so losing one still changes the signature.
    for (const Ref<Transform>& bone : r->bones)
      signature.Add(bone.get() ? world_.Of(bone.get()) : glm::mat4(0));
  }
  for (MeshRenderer* r : list_.rigid) {
    signature.Add(r);
    mesh(r->mesh.get());
    material(r->sharedMaterial);
    signature.Add(world_.Of(r->GetTransform()));
  }
  for (ParticleSystem* effect : list_.effects) {
    signature.Add(effect);
    signature.Add(effect->Elapsed());
    signature.Add(effect->Seed());
    signature.Add(world_.Of(effect->GetTransform()));
  }
  // The factors keep the three counts apart: 2 skinned, 3 rigid and 1 effect give 2000006 + 3027 +
  // 1 = 2003034.
  signature.Add(list_.skinned.size() * 1000003 + list_.rigid.size() * 1009 + list_.effects.size());
  return signature.Value();
}

void WorldRenderer::DrawFrom(const GlCamera& camera, int viewportW, int viewportH) {
  Frame(&camera, viewportW, viewportH);
}

// An override wins over the scene's camera, which wins over the default view. The message about a
// missing camera is written once, and again only after a scene camera has been used in between.
void WorldRenderer::ChooseCamera(const GlCamera* override) {
  stats_.sceneCamera = list_.camera != nullptr;
  if (override) {
    camera_ = *override;
  } else if (list_.camera) {
    camera_ = GlCameraFromScene(*list_.camera);
    loggedNoCamera_ = false;
  } else {
    camera_ = DefaultWorldCamera();
    if (!loggedNoCamera_)
      Log::Write("World: the scene has no shown camera; drawing from a default view of the origin");
    loggedNoCamera_ = true;
  }
}

void WorldRenderer::LightFromCamera() {
  // The key light stands a little above and to the right of the viewer, so faces are lit whichever way
  // the camera looks at her and the toon bands fall towards her silhouette.
  const glm::vec3 back = glm::normalize(camera_.position - camera_.target);
  // When the view runs along the up vector this product vanishes, and normalizing it would give
  // NaN, so world x stands in. With y up, a camera on +z looking at the origin gets right (1,0,0),
  // up (0,1,0) and a light direction of about (0.35, 0.30, 0.89).
  glm::vec3 right = glm::cross(camera_.up, back);
  right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
  const glm::vec3 up = glm::cross(back, right);
  GlLighting lighting = gl_->lighting();
  lighting.toLight = glm::normalize(right * kKeyRight + up * kKeyUp + back * kKeyFront);
  gl_->SetLighting(lighting);
}

// Signed distance along the view direction, not the straight-line distance. From (0,0,5) towards
// the origin, a point at z = 2 has depth 3 and one at z = -1 has depth 6; a point behind the
// camera comes out negative.
float WorldRenderer::ViewDepth(const glm::vec3& world) const {
  return glm::dot(world - camera_.position, glm::normalize(camera_.target - camera_.position));
}

void WorldRenderer::Frame(const GlCamera* override, int width, int height) {
  stats_ = {};
  if (!ready() || width <= 0 || height <= 0) return;
  walk_.Collect(list_);
  // A scene without a world (the splash) leaves the game area to the interface.
  if (!override && !list_.camera && list_.skinned.empty() && list_.rigid.empty() && list_.effects.empty()) {
    // An undrawn frame sweeps too, so meshes the scene has let go do not keep their GPU copies.
    meshes_.Sweep(*gl_);
    return;
  }
  world_.Clear();
  ChooseCamera(override);
  LightFromCamera();

  // The mesh renderer sizes its viewport from the origin; keep the corner the caller set (the game area
  // sits between letterbox bars in the window).
  GLint viewport[4] = {0, 0, width, height};
  // Has to be read before BeginFrame sets a viewport of its own; only the corner is used
  // afterwards.
  glGetIntegerv(GL_VIEWPORT, viewport);
  gl_->BeginFrame(camera_, width, height);
  glViewport(viewport[0], viewport[1], width, height);
  // glClear ignores the viewport, so the scissor box is what keeps the clear off the letterbox
  // bars.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport[0], viewport[1], width, height);
  gl_->Clear(list_.camera ? list_.camera->clearColor : kDefaultClear);
  glDisable(GL_SCISSOR_TEST);

  transparent_.clear();
  // What she wears is drawn before the body under it, so the body's pixels that the clothes cover fail the
  // depth test before they are shaded (opaque meshes look the same in any order).
  covered_.clear();
  for (SkinnedMeshRenderer* r : list_.skinned) {
    const WorldMeshInfo& info = meshes_.Use(r->sharedMesh, *gl_);
    if (!IsTransparent(r->sharedMaterial, info)) {
      if (r->sharedMesh->closed)
        covered_.push_back(r);
      else if (DrawSkinned(*r, false))
        ++stats_.opaque;
      continue;
    }
    // Sorted by the centre of the skinned mesh (its first bone carries it there).
    glm::vec3 center = info.center;
    // The bind pose takes the centre into the first bone's space and the bone's matrix takes it on
    // to the world: from y = 1.5, a bind pose moving by -1 and a bone at 3 give 3.5. Without a
    // usable first bone the renderer's own transform serves.
    if (!r->bones.empty() && r->bones[0].get() && !r->sharedMesh->bindPoses.empty())
      center = glm::vec3(world_.Of(r->bones[0].get()) * r->sharedMesh->bindPoses[0] * glm::vec4(center, 1));
    else
      center = glm::vec3(world_.Of(r->GetTransform()) * glm::vec4(center, 1));
    transparent_.push_back({ViewDepth(center), r, true});
  }
  for (SkinnedMeshRenderer* r : covered_)
    if (DrawSkinned(*r, false)) ++stats_.opaque;
  for (MeshRenderer* r : list_.rigid) {
    const WorldMeshInfo& info = meshes_.Use(r->mesh, *gl_);
    if (!IsTransparent(r->sharedMaterial, info)) {
      DrawRigid(*r, false);
      ++stats_.opaque;
      continue;
    }
    glm::vec3 center = glm::vec3(world_.Of(r->GetTransform()) * glm::vec4(info.center, 1));
    transparent_.push_back({ViewDepth(center), r, false});
  }
  // Blending needs what lies behind to be drawn already, so depth 6 goes before depth 3.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const TransparentDraw& a, const TransparentDraw& b) { return a.depth > b.depth; });
  for (const TransparentDraw& d : transparent_) {
    if (d.skinned) {
      if (DrawSkinned(*static_cast<SkinnedMeshRenderer*>(d.renderer), true)) ++stats_.transparent;
    } else {
      DrawRigid(*static_cast<MeshRenderer*>(d.renderer), true);
      ++stats_.transparent;
    }
  }
  DrawEffects();
  meshes_.ReleaseStreams(*gl_);
  meshes_.Sweep(*gl_);
}

// Serves both passes. A mesh without skinning, or with no bones in use, is drawn as a rigid one
// with the renderer's own transform.
bool WorldRenderer::DrawSkinned(SkinnedMeshRenderer& r, bool transparentPass) {
  const Mesh& mesh = *r.sharedMesh;
  const WorldMeshInfo& info = meshes_.Use(r.sharedMesh, *gl_);
  GlMaterial material = MaterialOf(r.sharedMaterial, transparentPass);
  material.cullBackFaces = mesh.closed;
  if (!mesh.IsSkinned() || info.bonesUsed == 0) {
    gl_->DrawRigid(mesh, world_.Of(r.GetTransform()), material);
    Count(mesh);
    return true;
  }
  // When the palette cannot be built, the mesh is left out of this frame: counted as skipped,
  // logged once, and not added to the triangle count.
  SkinStatus status = BuildSkinPalette(r.bones, mesh.bindPoses, info.bonesUsed, world_, palette_);
  if (status != SkinStatus::Ok) {
    ++stats_.skipped;
    LogSkippedOnce(r, SkinStatusText(status));
    return false;
  }
  // The palette is reused by every skinned draw, so only its first bonesUsed matrices belong to
  // this mesh.
  gl_->DrawSkinned(mesh, std::span<const glm::mat4>(palette_.data(), info.bonesUsed), material);
  Count(mesh);
  return true;
}

void WorldRenderer::DrawRigid(MeshRenderer& r, bool transparentPass) {
  GlMaterial material = MaterialOf(r.sharedMaterial, transparentPass);
  material.cullBackFaces = r.mesh->closed;
  gl_->DrawRigid(*r.mesh, world_.Of(r.GetTransform()), material);
  Count(*r.mesh);
}

void WorldRenderer::Count(const Mesh& mesh) {
  stats_.triangles += int(mesh.IndexCount() / 3);
  stats_.vertices += int(mesh.VertexCount());
}

void WorldRenderer::DrawEffects() {
  particles_.clear();
  const glm::vec3 forward = glm::normalize(camera_.target - camera_.position);
  glm::vec3 right = glm::cross(forward, camera_.up);
  right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
  for (ParticleSystem* effect : list_.effects) {
    const glm::mat4 world = world_.Of(effect->GetTransform());
    EffectSample sample;
    sample.kind = effect->kind;
    sample.seed = effect->Seed();
    sample.elapsed = effect->Elapsed();
    sample.duration = effect->duration;
    sample.count = effect->count;
    sample.palette = effect->palette;
    // Column 3 of the matrix is the position. The length of column 1 is the scale along the local
    // y axis, so stretching an effect along x or z alone does not resize it.
    sample.origin = glm::vec3(world[3]);
    sample.scale = glm::length(glm::vec3(world[1]));
    sample.cameraRight = right;
    AppendEffectParticles(sample, particles_);
    ++stats_.effects;
  }
  stats_.particles = int(particles_.size());
  gl_->DrawParticles(particles_);
}

void WorldRenderer::LogSkippedOnce(Component& renderer, const char* reason) {
  for (const Ref<Component>& logged : loggedSkips_)
    if (logged.get() == &renderer) return;
  // References that have gone null are dropped before a new one is added, so the list does not
  // grow with renderers long gone.
  std::erase_if(loggedSkips_, [](const Ref<Component>& r) { return !r.get(); });
  loggedSkips_.emplace_back(&renderer);
  Log::Write("World: '" + renderer.Name() + "' is not drawn: " + reason);
}
