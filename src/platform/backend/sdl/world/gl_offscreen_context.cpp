/*
 * Builds a GL 3.3 core context on a hidden window and records each acquired piece in its own
 * member. Open starts by closing what was held, and every failure after that ends in Close, so a
 * partial start leaves nothing behind.
 */
#include "platform/backend/sdl/world/gl_offscreen_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

GlOffscreenContext::~GlOffscreenContext() {
  Close();
}

bool GlOffscreenContext::Open(std::string* error) {
  Close();
  auto fail = [&](const std::string& what) {
    // The SDL message is read before Close, whose own SDL calls could replace it.
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display to draw on (run under xvfb-run)");
  sdl_ = true;
  // Attributes act on windows and contexts created later, so they are reset and set before both.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow("Velvetine (offscreen)", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!window_) return fail("cannot create a hidden GL window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("no OpenGL 3.3 core context");
  if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("the OpenGL context cannot be made current");
  // epoxy reports ten times major plus minor (3.2 gives 32) and needs a current context.
  if (epoxy_gl_version() < 33) {
    if (error)
      *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10);
    Close();
    return false;
  }
  return true;
}

bool GlOffscreenContext::MakeCurrent() {
  return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
}

void GlOffscreenContext::Close() {
  // Reverse order of acquisition; cleared members make a repeated Close harmless.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdl_ = false;
}
