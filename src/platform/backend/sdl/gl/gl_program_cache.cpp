#include "platform/backend/sdl/gl/gl_program_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/sdl/frame_signature.h"
#include "platform/backend/sdl/gl/gl_shader.h"
#include "platform/data/replace_file.h"
#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace {

// A kept program: the magic, the binary's format, the lengths of the driver's name, the two sources and
// the binary, then those bytes. The sources and the driver are compared whole, so a name shared by two
// programs (or a driver updated in place) builds from source instead of loading the wrong program.
constexpr char kMagic[8] = {'V', 'V', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr size_t kHeaderBytes = sizeof kMagic + 5 * sizeof(uint32_t);
// Far above any of the game's programs (tens of kilobytes): a larger file is not one of ours.
constexpr size_t kMostFileBytes = 8u << 20;
constexpr const char* kExtension = ".program";

std::mutex sharedMutex;
std::unique_ptr<GlProgramCache> shared;

bool BinariesSupported() {
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// The driver a binary belongs to: another vendor, renderer or version cannot load it.
std::string DriverName() {
  return GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}

std::string FileName(const std::string& driver, std::string_view vertex, std::string_view fragment) {
  FrameSignature hash;
  for (std::string_view part : {std::string_view(driver), vertex, fragment}) {
    hash.Add(part.size());
    hash.AddBytes(part.data(), part.size());
  }
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash.Value()));
  return std::string(name) + kExtension;
}

void PutU32(std::string& out, uint32_t v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t v;
  std::memcpy(&v, in.data() + at, sizeof v);
  return v;
}

}  // namespace

GlProgramCache::GlProgramCache(std::string dir) : dir_(std::move(dir)) {}

uint32_t GlProgramCache::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const bool keep = !dir_.empty() && BinariesSupported();
  std::string driver, path;
  if (keep) {
    driver = DriverName();
    path = (fs::path(dir_) / FileName(driver, vertexSource, fragmentSource)).string();
    if (uint32_t program = Load(path, driver, vertexSource, fragmentSource)) {
      ++loaded_;
      return program;
    }
  }
  const uint32_t program = CompileGlProgram(vertexSource, fragmentSource, error, keep);
  if (!program) return 0;
  ++compiled_;
  if (keep) Store(path, driver, vertexSource, fragmentSource, program);
  return program;
}

void GlProgramCache::Prepare(const char* vertexSource, const char* fragmentSource) {
  if (dir_.empty() || compiled_ == 0 || !BinariesSupported()) return;
  const std::string driver = DriverName();
  const std::string path = (fs::path(dir_) / FileName(driver, vertexSource, fragmentSource)).string();
  std::error_code ec;
  // A kept file that turns out bad is built again when the program is first used.
  if (fs::exists(path, ec)) return;
  std::string error;
  // A program that does not build says why when it is first used.
  const uint32_t program = CompileGlProgram(vertexSource, fragmentSource, &error, true);
  if (!program) return;
  Store(path, driver, vertexSource, fragmentSource, program);
  glDeleteProgram(program);
  ++prepared_;
}

uint32_t GlProgramCache::Load(const std::string& path, const std::string& driver, const char* vertexSource,
                              const char* fragmentSource) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return 0;  // not kept yet
  auto corrupt = [&](const char* why) {
    Log::Write("Shader program cache: " + path + " " + why + "; the program is built from source again");
    return 0u;
  };
  if (size < kHeaderBytes || size > kMostFileBytes) return corrupt("is not a kept program");
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return corrupt("cannot be read");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return corrupt("is not a kept program");
  const GLenum format = GetU32(bytes, sizeof kMagic);
  size_t lengths[4], total = kHeaderBytes;
  for (int i = 0; i < 4; ++i) {
    lengths[i] = GetU32(bytes, sizeof kMagic + (1 + i) * sizeof(uint32_t));
    total += lengths[i];
  }
  if (total != bytes.size() || lengths[3] == 0) return corrupt("is cut short or has bytes past its end");
  std::string_view rest(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
  auto take = [&rest](size_t n) {
    std::string_view part = rest.substr(0, n);
    rest.remove_prefix(n);
    return part;
  };
  // Another program or driver under the same name: built from source, and kept over it.
  if (take(lengths[0]) != driver || take(lengths[1]) != vertexSource || take(lengths[2]) != fragmentSource)
    return 0;
  const std::string_view binary = take(lengths[3]);
  GLuint program = glCreateProgram();
  glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // A format this driver no longer takes raises an error of its own; it is this load's, not the caller's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(program);
    return corrupt("no longer loads with this driver");
  }
  return program;
}

void GlProgramCache::Store(const std::string& path, const std::string& driver, const char* vertexSource,
                           const char* fragmentSource, uint32_t program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> binary(static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) return;
  const std::string_view parts[] = {driver, vertexSource, fragmentSource};
  std::string bytes(kMagic, sizeof kMagic);
  PutU32(bytes, format);
  for (std::string_view part : parts) PutU32(bytes, static_cast<uint32_t>(part.size()));
  PutU32(bytes, static_cast<uint32_t>(written));
  for (std::string_view part : parts) bytes.append(part);
  bytes.append(binary.data(), static_cast<size_t>(written));

  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::string why;
  // Not flushed to the disk: a file cut short by a crash fails its checks and is built again.
  if (!ReplaceFile(path, bytes, &why, {.flush = false})) {
    if (!storeFailureLogged_)
      Log::Write("Shader program cache: programs cannot be kept in " + dir_ + " (" + why +
                 "); they are built from source at every launch");
    storeFailureLogged_ = true;
    return;
  }
  RemoveOldest();
}

void GlProgramCache::RemoveOldest() const {
  std::vector<std::pair<fs::file_time_type, fs::path>> kept;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_, ec)) {
    if (e.path().extension() != kExtension || !e.is_regular_file(ec)) continue;
    kept.emplace_back(e.last_write_time(ec), e.path());
  }
  if (kept.size() <= static_cast<size_t>(kMostKept)) return;
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + kMostKept < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

void GlProgramCache::SetShared(const std::string& dir) {
  std::lock_guard lock(sharedMutex);
  shared = dir.empty() ? nullptr : std::make_unique<GlProgramCache>(dir);
}

uint32_t GlProgramCache::BuildShared(const char* vertexSource, const char* fragmentSource,
                                     std::string* error) {
  std::lock_guard lock(sharedMutex);
  if (!shared) return CompileGlProgram(vertexSource, fragmentSource, error);
  return shared->Build(vertexSource, fragmentSource, error);
}

void GlProgramCache::PrepareShared(const char* vertexSource, const char* fragmentSource) {
  std::lock_guard lock(sharedMutex);
  if (shared) shared->Prepare(vertexSource, fragmentSource);
}
