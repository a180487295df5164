/*
 * Brings up SDL video, a hidden window and a GL context in turn, stopping at the first failure;
 * the destructor undoes only the steps that succeeded, in reverse.
 */
#include "render_icons/gl_icon_context.h"

#include <SDL.h>

GlIconContext::~GlIconContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlIconContext::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display (run under xvfb-run): ") + SDL_GetError();
    return false;
  }
  // Set before the later steps, so a failure there still lets the destructor shut video down.
  sdl_ = true;
  // SDL reads these attributes when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow("icon test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!window_) {
    if (error) *error = std::string("cannot create a GL window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("cannot create a GL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  return true;
}

void GlIconContext::MakeCurrent(bool current) {
  SDL_GL_MakeCurrent(window_, current ? context_ : nullptr);
}
