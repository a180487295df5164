// Compiles and links GLSL programs; errors come back as text with the compiler's log.
#pragma once

#include <cstdint>
#include <string>

// Links a program from vertex and fragment source; 0 with `error` set on failure.
uint32_t BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
