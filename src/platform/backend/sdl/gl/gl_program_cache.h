// Linked shader programs kept between launches in the driver's own binary form. A later launch loads them
// without touching the GLSL compiler: on the software renderer the compiler's first use holds about 6.5 MiB
// for the rest of the run, even when the driver's own shader cache spares it the actual compile.
#pragma once

#include <cstdint>
#include <string>

class GlProgramCache {
 public:
  // The programs live in `dir` (made when the first one is kept); empty keeps nothing.
  explicit GlProgramCache(std::string dir);

  // The program of these sources: the kept one when there is one and this driver still loads it, else
  // compiled and linked from source (and kept). 0 with `error` set when the sources do not build. Needs
  // the GL context current.
  uint32_t Build(const char* vertexSource, const char* fragmentSource, std::string* error);

  // For a program built only when first used (perhaps at a later launch): when this launch has already
  // built a program from source, so the compiler's memory is spent anyway, one not kept yet is built now
  // and kept, and a later launch that needs it loads it. A launch that has loaded all it built does nothing.
  void Prepare(const char* vertexSource, const char* fragmentSource);

  // Programs this cache loaded from its folder, and built from source, since it was made.
  int Loaded() const { return loaded_; }
  int Compiled() const { return compiled_; }
  // Programs Prepare built and kept.
  int Prepared() const { return prepared_; }

  // The cache BuildGlProgram uses, in `dir` (empty: none, every program is built from source).
  static void SetShared(const std::string& dir);
  static uint32_t BuildShared(const char* vertexSource, const char* fragmentSource, std::string* error);
  static void PrepareShared(const char* vertexSource, const char* fragmentSource);

  // The most program files the folder holds; storing one more removes the oldest (programs of earlier
  // versions of the game, whose sources no longer come).
  static constexpr int kMostKept = 64;

 private:
  uint32_t Load(const std::string& path, const std::string& driver, const char* vertexSource,
                const char* fragmentSource);
  void Store(const std::string& path, const std::string& driver, const char* vertexSource,
             const char* fragmentSource, uint32_t program);
  void RemoveOldest() const;

  std::string dir_;
  int loaded_ = 0, compiled_ = 0, prepared_ = 0;
  bool storeFailureLogged_ = false;
};
