// Compiles and links GLSL programs; errors come back as text with the compiler's log.
#pragma once

#include <cstdint>
#include <string>

// Links a program from vertex and fragment source; 0 with `error` set on failure. With a program cache set
// (GlProgramCache::SetShared), a program an earlier launch kept for the same sources is loaded from it instead.
uint32_t BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// Always from source. `retrievable` asks the driver to keep the linked program's binary for reading back.
uint32_t CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                          bool retrievable = false);
