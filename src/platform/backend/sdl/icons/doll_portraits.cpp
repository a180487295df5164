/*
 * Renders one portrait for each doll in the shared art catalogue and hands it to that doll's
 * sprite. The bindings and viewport are read first and set again at the end, with the painter
 * living only in between. Without a current GL context it does nothing.
 */
#include "platform/backend/sdl/icons/doll_portraits.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "art/doll_art_cache.h"
#include "platform/backend/sdl/icons/item_icon_painter.h"
#include "platform/log/log.h"
#include "wardrobe/doll_selection_portraits.h"

void BakeDollPortraits() {
  if (!SDL_GL_GetCurrentContext()) return;
  DollArtCache& art = DollArtCache::Shared();
  GLint viewport[4] = {};
  GLint framebuffer = 0, program = 0, vertexArray = 0;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  {
    // The enclosing scope destroys the painter before the saved bindings are put back, while the
    // context is still current.
    ItemIconPainter painter(art);
    std::string error;
    if (!painter.Initialize(kDollPortraitSize, &error)) {
      Log::Write("Doll portraits cannot be rendered: " + error);
    } else {
      for (size_t i = 0; i < art.Catalogue().dolls.size(); ++i) {
        Picture picture;
        // A doll that fails to paint keeps the pixels and version her sprite had.
        if (!painter.PaintPortrait(art.Doll(static_cast<int>(i)), picture)) continue;
        SpritePtr sprite = DollPortraitSprite(static_cast<int>(i));
        sprite->pixels = std::make_shared<const Picture>(std::move(picture));
        // The raised version marks the pixels as changed.
        ++sprite->version;
      }
    }
  }
  glBindVertexArray(static_cast<GLuint>(vertexArray));
  glUseProgram(static_cast<GLuint>(program));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
