// What the current OpenGL context draws with, as far as the frame's cost is concerned.
#pragma once

#include <string>

// Whether a GL_RENDERER text names a rasteriser that runs on the CPU (Mesa's llvmpipe, softpipe and
// swrast, Google's SwiftShader, Microsoft's WARP): there every sample and every fragment costs CPU time.
bool IsSoftwareRendererName(const std::string& renderer);
// GL_RENDERER of the current context ("" without one).
std::string CurrentGlRenderer();
