// The window backend's picture renderer: draws a PictureRequest with the game's mesh renderer into a 4x
// multisampled square target of the current GL context and reads it back. The GL state it changes is put
// back as it was, so the window's renderers carry on unaffected. Needs the context that was current when
// it first drew for every later call and for its destruction.
#pragma once

#include <memory>
#include <string>

#include "platform/render/picture_renderer.h"

class GlMeshRenderer;
class GlIconRenderer;

class GlPictureRenderer : public PictureRenderer {
 public:
  GlPictureRenderer();
  ~GlPictureRenderer() override;
  GlPictureRenderer(const GlPictureRenderer&) = delete;
  GlPictureRenderer& operator=(const GlPictureRenderer&) = delete;

  bool Render(const PictureRequest& request, Picture& out, std::string* error) override;
  // Frees the GL objects (while the context is still current).
  void Release();

 private:
  std::unique_ptr<GlMeshRenderer> meshes_;
  std::unique_ptr<GlIconRenderer> target_;
};
