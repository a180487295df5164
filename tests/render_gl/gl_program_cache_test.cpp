// Shader programs kept between launches: a later cache on the same folder loads what an earlier one built
// and draws the same, a bad or foreign file is built again from source and replaced, and programs built
// only when first used are kept ahead by a launch that compiles anyway.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl/gl_program_cache.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

#include "render_fixture.h"

namespace {

namespace fs = std::filesystem;

const char* kVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOrange = R"(#version 330 core
uniform vec4 uTint;
out vec4 color;
void main() { color = vec4(1.0, 0.5, 0.0, 1.0) * uTint; }
)";

const char* kTeal = R"(#version 330 core
uniform vec4 uTint;
out vec4 color;
void main() { color = vec4(0.0, 0.5, 0.5, 1.0) * uTint; }
)";

std::vector<fs::path> Kept(const std::string& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".program") files.push_back(e.path());
  return files;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Logged(uint64_t since, const std::string& part) {
  uint64_t next = 0;
  for (const std::string& line : Log::Since(since, &next))
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class GlProgramCacheTest : public RenderTest {
 protected:
  // The colour a full-screen triangle drawn with `program` and a tint of one half leaves in the middle.
  glm::vec4 Paint(uint32_t program) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    target_->Bind();
    glViewport(0, 0, target_->width(), target_->height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "uTint"), 0.5f, 0.5f, 0.5f, 1.0f);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteVertexArrays(1, &vao);
    RenderedImage image{target_->width(), target_->height(), {}};
    target_->ReadPixels(image.rgba);
    return PixelAt(image, 0.5f, 0.5f);
  }

  // Builds with a new cache on `dir` (as the next launch would), draws, and gives the colour.
  glm::vec4 BuildAndPaint(const std::string& dir, const char* fragment, int* loaded, int* compiled) {
    GlProgramCache cache(dir);
    std::string error;
    const uint32_t program = cache.Build(kVertex, fragment, &error);
    EXPECT_NE(program, 0u) << error;
    *loaded = cache.Loaded();
    *compiled = cache.Compiled();
    const glm::vec4 color = Paint(program);
    glDeleteProgram(program);
    return color;
  }
};

// The colour channels (the target is read back opaque).
void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1.5f / 255) << "channel " << i;
}

TEST_F(GlProgramCacheTest, ALaterCacheLoadsEachKeptProgramAndItDrawsTheSame) {
  TempDir dir("velvetine-programs");
  int loaded = 0, compiled = 0;
  const glm::vec4 orange = BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
  EXPECT_EQ(compiled, 1);
  const glm::vec4 teal = BuildAndPaint(dir.Path(), kTeal, &loaded, &compiled);
  EXPECT_EQ(compiled, 1);
  ExpectNear(orange, glm::vec4(0.5f, 0.25f, 0, 1));
  ExpectNear(teal, glm::vec4(0, 0.25f, 0.25f, 1));
  ASSERT_EQ(Kept(dir.Path()).size(), 2u);

  // Each source finds its own program, uniforms included.
  ExpectNear(BuildAndPaint(dir.Path(), kTeal, &loaded, &compiled), teal);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(compiled, 0);
  ExpectNear(BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled), orange);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(compiled, 0);
}

TEST_F(GlProgramCacheTest, ABadKeptFileIsBuiltAgainFromSourceSaidInTheLogAndReplaced) {
  struct Case {
    const char* name;
    std::function<std::string(std::string)> spoil;
    bool logged;
  };
  const Case cases[] = {
      {"empty", [](std::string) { return std::string(); }, true},
      {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }, true},
      {"cut inside its header", [](std::string b) { return b.substr(0, 12); }, true},
      {"bytes past its end", [](std::string b) { return b + "xyz"; }, true},
      {"another kind of file", [](std::string b) { return "\x89PNG" + b.substr(4); }, true},
      {"a length far past the end",
       [](std::string b) {
         b[12] = '\xff', b[13] = '\xff', b[14] = '\xff', b[15] = '\x7f';
         return b;
       },
       true},
      // The driver's own check of its binary fails.
      {"a spoilt binary",
       [](std::string b) {
         for (size_t i = b.size() - 64; i < b.size(); ++i) b[i] = char(b[i] ^ 0x5a);
         return b;
       },
       true},
      // A program of other sources under this one's name (as two sources hashing alike would be): the
      // sources kept beside the binary tell, and it is not loaded.
      {"another program's", [](std::string) { return std::string(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("velvetine-programs");
    int loaded = 0, compiled = 0;
    const glm::vec4 orange = BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
    ASSERT_EQ(Kept(dir.Path()).size(), 1u);
    const fs::path file = Kept(dir.Path())[0];
    if (std::string(c.name) == "another program's") {
      // The teal program's file, put under the orange one's name.
      TempDir other("velvetine-programs");
      BuildAndPaint(other.Path(), kTeal, &loaded, &compiled);
      WriteAll(file, ReadAll(Kept(other.Path())[0]));
    } else {
      WriteAll(file, c.spoil(ReadAll(file)));
    }
    const uint64_t since = Log::NextSequence();
    ExpectNear(BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled), orange);
    EXPECT_EQ(compiled, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Logged(since, file.string()), c.logged);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Built again, it is kept again: the next cache loads it.
    BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
    EXPECT_EQ(loaded, 1);
  }
}

TEST_F(GlProgramCacheTest, SourcesThatDoNotBuildGiveTheCompilersReasonAndKeepNothing) {
  TempDir dir("velvetine-programs");
  GlProgramCache cache(dir.Path());
  std::string error;
  EXPECT_EQ(cache.Build(kVertex, "#version 330 core\nvoid main() { undefinedThing(); }\n", &error), 0u);
  EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
  EXPECT_TRUE(Kept(dir.Path()).empty());
}

TEST_F(GlProgramCacheTest, AFolderThatCannotBeWrittenStillBuildsEveryProgramAndSaysSoOnce) {
  TempDir dir("velvetine-programs");
  // A file where the folder would be.
  const std::string blocked = dir.File("programs");
  WriteAll(blocked, "not a folder");
  GlProgramCache cache(blocked);
  const uint64_t since = Log::NextSequence();
  std::string error;
  for (const char* fragment : {kOrange, kTeal}) {
    const uint32_t program = cache.Build(kVertex, fragment, &error);
    EXPECT_NE(program, 0u) << error;
    glDeleteProgram(program);
  }
  uint64_t next = 0;
  int lines = 0;
  for (const std::string& line : Log::Since(since, &next)) lines += line.find(blocked) != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(cache.Compiled(), 2);
}

TEST_F(GlProgramCacheTest, AProgramUsedLaterIsKeptAheadOnlyByALaunchThatCompilesAnyway) {
  TempDir dir("velvetine-programs");
  std::string error;
  {
    // The first launch: it compiles, so the teal program (not drawn yet) is kept for later.
    GlProgramCache cache(dir.Path());
    cache.Prepare(kVertex, kTeal);
    EXPECT_EQ(cache.Prepared(), 0) << "nothing compiled yet: the compiler is not started for it";
    glDeleteProgram(cache.Build(kVertex, kOrange, &error));
    cache.Prepare(kVertex, kTeal);
    cache.Prepare(kVertex, kTeal);
    EXPECT_EQ(cache.Prepared(), 1);
    EXPECT_EQ(Kept(dir.Path()).size(), 2u);
  }
  int loaded = 0, compiled = 0;
  ExpectNear(BuildAndPaint(dir.Path(), kTeal, &loaded, &compiled), glm::vec4(0, 0.25f, 0.25f, 1));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(compiled, 0);
  // A launch that loads all it builds leaves a program not kept to its first use.
  for (const fs::path& p : Kept(dir.Path())) fs::remove(p);
  BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
  GlProgramCache later(dir.Path());
  glDeleteProgram(later.Build(kVertex, kOrange, &error));
  ASSERT_EQ(later.Loaded(), 1);
  later.Prepare(kVertex, kTeal);
  EXPECT_EQ(later.Prepared(), 0);
  EXPECT_EQ(Kept(dir.Path()).size(), 1u);
}

TEST_F(GlProgramCacheTest, KeepingOneMoreThanTheMostRemovesTheOldest) {
  TempDir dir("velvetine-programs");
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  for (int i = 0; i < GlProgramCache::kMostKept; ++i) {
    const std::string name = dir.File("old" + std::to_string(i) + ".program");
    WriteAll(name, "an earlier version's program");
    fs::last_write_time(name, longAgo + std::chrono::minutes(i));
  }
  WriteAll(dir.File("notes.txt"), "not a program");
  int loaded = 0, compiled = 0;
  BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
  EXPECT_EQ(Kept(dir.Path()).size(), size_t(GlProgramCache::kMostKept));
  EXPECT_FALSE(fs::exists(dir.File("old0.program")));
  EXPECT_TRUE(fs::exists(dir.File("old1.program")));
  EXPECT_TRUE(fs::exists(dir.File("notes.txt")));
  // The new one stays and loads.
  BuildAndPaint(dir.Path(), kOrange, &loaded, &compiled);
  EXPECT_EQ(loaded, 1);
}

}  // namespace
