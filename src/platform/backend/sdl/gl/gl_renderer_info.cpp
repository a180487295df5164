/*
 * Reads the context's renderer text and tells CPU rasterisers apart by looking for known name
 * fragments anywhere in it, ignoring case.
 */
#include "platform/backend/sdl/gl/gl_renderer_info.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>

bool IsSoftwareRendererName(const std::string& renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "warp"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

std::string CurrentGlRenderer() {
  const GLubyte* text = glGetString(GL_RENDERER);
  // glGetString may return null, from which a std::string must not be built.
  return text ? reinterpret_cast<const char*>(text) : "";
}
