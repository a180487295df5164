/*
 * Turns a pair of GLSL sources into a linked program. BuildGlProgram goes through the shared
 * program cache, which falls back to CompileGlProgram when it has nothing to load; that one
 * compiles each stage, links them and gives the caller ownership of the program name.
 */
#include "platform/backend/sdl/gl/gl_shader.h"

#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/sdl/gl/gl_program_cache.h"

namespace {

// Returns 0 on failure with no shader object left behind; the error text names the stage and
// carries the driver's log.
GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string when the driver reports length
    // 0.
    std::vector<char> log(size_t(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    if (error)
      *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

uint32_t BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
  return GlProgramCache::BuildShared(vertexSource, fragmentSource, error);
}

uint32_t CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                          bool retrievable) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex shader already compiled, so it has to be freed here.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // The hint only takes effect at the next link, so it must be set before glLinkProgram.
  if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  // Detached, the shader objects go at once with their compiled source; the linked program has what it
  // needs (an attached one would be kept, with all of that, for as long as the program lives).
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  // Link status and log belong to the program, so they can still be read once the shaders are
  // gone.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length > 0 ? length : 1));
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    if (error) *error = std::string("shader link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}
