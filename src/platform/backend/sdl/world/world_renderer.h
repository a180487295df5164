// Draws the scene's 3D world each frame: every shown mesh renderer and skinned mesh renderer (skinned on
// the GPU from its bone list), see-through meshes (eyewear lenses) after the opaque ones from back to front,
// then the particles of the celebration effects that are playing, all seen by the scene's camera (or a
// default view of the origin) in the viewport it is given. GPU copies of meshes are made once and released
// when the scene no longer holds the mesh. Needs the GL context that was current at Initialize for every
// call, Release included.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl/gl_camera.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/backend/sdl/world/skin_palette.h"
#include "platform/backend/sdl/world/world_mesh_cache.h"
#include "platform/backend/sdl/world/world_scene_walk.h"

class Component;

class WorldRenderer {
 public:
  // What the last frame drew.
  struct Stats {
    int opaque = 0;            // opaque mesh draws
    int transparent = 0;       // see-through mesh draws
    int skipped = 0;           // skinned meshes left out because their bone list does not fit their mesh
    int particles = 0;         // particle sprites
    int effects = 0;           // playing effects
    int triangles = 0;         // triangles sent to the GPU by the mesh draws (before culling)
    int vertices = 0;          // vertices of the meshes drawn
    bool sceneCamera = false;  // drawn from the scene's camera (else the default view)
  };

  WorldRenderer() = default;
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Builds the GL programs; false with the reason when they do not compile.
  bool Initialize(std::string* error);
  bool ready() const { return gl_ && gl_->ready(); }
  // Frees every GPU copy and program; call it while the context is still current (the destructor
  // calls it too, so a renderer that outlives its context must have been released before).
  void Release();

  // Draws the world into the bound framebuffer, in the GL viewport's corner with a size of viewportW x
  // viewportH pixels (the window's game area or an offscreen target): clears that area to the camera's
  // clear colour, then draws. The projection is made for that size (the game's 9:16 area). A scene with
  // nothing to draw and no camera leaves the area untouched.
  void Draw(int viewportW, int viewportH);
  // A hash of everything Draw would draw at this size: the camera, each shown mesh with its version, its
  // material and where its bones or its object are, and the playing effects. The same signature draws the
  // same picture, so the window can show its last frame again instead.
  uint64_t Signature(int viewportW, int viewportH);
  // The same seen from `camera` instead of the scene's (close-ups for the gallery and the tests).
  void DrawFrom(const GlCamera& camera, int viewportW, int viewportH);

  // The camera of the last frame.
  const GlCamera& LastCamera() const { return camera_; }
  const Stats& LastStats() const { return stats_; }
  // Meshes that have a GPU copy (shown at least once and still held by the scene).
  size_t CachedMeshCount() const { return meshes_.size(); }
  uint64_t UploadCount() const { return gl_ ? gl_->uploadCount() : 0; }
  // Looks at the engine's root objects again on the next frame.
  void InvalidateScene() { walk_.Invalidate(); }
  // The mesh renderer underneath; only after a successful Initialize.
  GlMeshRenderer& Meshes() { return *gl_; }

 private:
  struct TransparentDraw {
    float depth = 0;
    Component* renderer = nullptr;
    bool skinned = false;
  };

  void Frame(const GlCamera* override, int width, int height);
  void ChooseCamera(const GlCamera* override);
  void LightFromCamera();
  // Draws one renderer; false when its skinned mesh could not be drawn.
  bool DrawSkinned(SkinnedMeshRenderer& renderer, bool transparentPass);
  void DrawRigid(MeshRenderer& renderer, bool transparentPass);
  void DrawEffects();
  void Count(const Mesh& mesh);
  float ViewDepth(const glm::vec3& world) const;
  void LogSkippedOnce(Component& renderer, const char* reason);

  std::unique_ptr<GlMeshRenderer> gl_;
  WorldSceneWalk walk_;
  WorldDrawList list_;
  WorldMatrixCache world_;
  WorldMeshCache meshes_;
  SkinPalette palette_{};
  std::vector<TransparentDraw> transparent_;
  std::vector<SkinnedMeshRenderer*> covered_;  // closed opaque meshes (the body), drawn after the rest
  std::vector<GlParticle> particles_;
  std::vector<Ref<Component>> loggedSkips_;
  GlCamera camera_;
  Stats stats_;
  bool loggedNoCamera_ = false;
};
