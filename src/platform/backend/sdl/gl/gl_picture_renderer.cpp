/*
 * Draws a list of meshes into a square RGBA picture while the caller's own GL drawing is under
 * way. Render saves the GL state it may disturb, makes the mesh renderer and the target on first
 * use, then hands the target a callback that draws the meshes. Both objects are kept between
 * calls, but the meshes' GPU copies last for one picture only. A GL context must be current, and a
 * failed call leaves the output picture untouched.
 */
#include "platform/backend/sdl/gl/gl_picture_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <iterator>
#include <span>

#include "platform/backend/sdl/gl/gl_icon_renderer.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"

namespace {

// The GL state a picture changes, put back as it was.
class SavedGlState {
 public:
  SavedGlState() {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // Reads the binding of the active texture unit only, so the destructor selects that unit again
    // before it binds this texture.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    for (size_t i = 0; i < std::size(kCaps); ++i) enabled_[i] = glIsEnabled(kCaps[i]);
  }
  ~SavedGlState() {
    for (size_t i = 0; i < std::size(kCaps); ++i) (enabled_[i] ? glEnable : glDisable)(kCaps[i]);
    glDepthMask(depthMask_);
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glUseProgram(static_cast<GLuint>(program_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  }
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;

 private:
  // enabled_[i] holds the state of kCaps[i]; a capability added here is saved and restored without
  // other changes.
  static constexpr GLenum kCaps[] = {GL_BLEND,        GL_DEPTH_TEST,  GL_CULL_FACE,
                                     GL_SCISSOR_TEST, GL_MULTISAMPLE, GL_PROGRAM_POINT_SIZE};
  GLint viewport_[4] = {};
  GLint drawFramebuffer_ = 0, readFramebuffer_ = 0, program_ = 0, vertexArray_ = 0, activeTexture_ = 0,
        texture_ = 0;
  GLfloat clearColor_[4] = {};
  GLboolean depthMask_ = GL_TRUE;
  GLboolean enabled_[std::size(kCaps)] = {};
};

}  // namespace

GlPictureRenderer::GlPictureRenderer() = default;

GlPictureRenderer::~GlPictureRenderer() {
  Release();
}

// The next Render makes both again, so this may be called between pictures.
void GlPictureRenderer::Release() {
  target_.reset();
  meshes_.reset();
}

bool GlPictureRenderer::Render(const PictureRequest& request, Picture& out, std::string* error) {
  if (!SDL_GL_GetCurrentContext()) {
    if (error) *error = "no OpenGL context is current";
    return false;
  }
  if (request.size <= 0) {
    if (error) *error = "a picture needs a size";
    return false;
  }
  // Declared before the renderers are made, so the early returns below restore the state too.
  SavedGlState saved;
  if (!meshes_) {
    auto meshes = std::make_unique<GlMeshRenderer>();
    if (!meshes->Initialize(error)) return false;
    meshes_ = std::move(meshes);
  }
  // A 256 pixel target serves further 256 pixel requests; a request for 512 replaces it, and only
  // once the new one is created.
  if (!target_ || target_->size() != request.size) {
    auto target = std::make_unique<GlIconRenderer>();
    if (!target->Create(request.size, error)) return false;
    target_ = std::move(target);
  }
  // Draws run in list order with no sorting, so the request must list transparent meshes after
  // opaque ones.
  auto draw = [&] {
    for (const PictureDraw& d : request.draws) {
      if (!d.mesh) continue;
      GlMaterial material;
      material.color = d.color;
      material.transparent = d.transparent;
      material.cullBackFaces = d.mesh->closed;
      // Without a palette even a skinned mesh is drawn rigid, in its rest pose.
      if (!d.palette.empty())
        meshes_->DrawSkinned(*d.mesh, std::span<const glm::mat4>(d.palette), material, d.model);
      else
        meshes_->DrawRigid(*d.mesh, d.model, material);
    }
  };
  out.width = out.height = request.size;
  target_->Render(*meshes_, ToGlCamera(request.camera), request.backdropTop, request.backdropBottom, draw,
                  out.rgba);
  // The meshes belong to the game, which may free them after this picture; their GPU copies go now.
  for (const PictureDraw& d : request.draws)
    if (d.mesh) meshes_->Release(*d.mesh);
  return true;
}
