/*
 * Gives each item icon sprite its picture, from a PNG in the cache folder when one loads and
 * otherwise by rendering it and saving the PNG. The folder's name comes from a hash of the art,
 * the icon style and the picture size, so changed art looks in a different folder. Painting
 * happens between the saving and restoring of the GL state, and the painter is created at the
 * first icon that needs it, so a fully cached run never sets one up.
 */
#include "platform/backend/sdl/icons/icon_baker.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "art/doll_art_cache.h"
#include "platform/backend/sdl/icons/icon_files.h"
#include "platform/backend/sdl/icons/item_icon_painter.h"
#include "platform/log/log.h"
#include "platform/web/picture_decoder.h"
#include "wardrobe/item_icons.h"

namespace {

// Bump when the way icons are framed or lit changes, so older cached pictures are remade.
constexpr uint64_t kIconStyleVersion = 2;  // 2: hair on a head

// Folds the style version and the icon size into the art's hash one after the other. Raising the
// style version from 2 to 3, or changing the 192 pixels, thus gives a new key even though the art
// is the same.
uint64_t CacheKey(uint64_t contentHash) {
  uint64_t key = contentHash;
  for (uint64_t part : {kIconStyleVersion, static_cast<uint64_t>(kBakedIconPixels)}) {
    key ^= part + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
  }
  return key;
}

// The GL state the painter changes, put back as it was so the window's renderers carry on unaffected.
class SavedGlState {
 public:
  SavedGlState() {
    glGetIntegerv(GL_VIEWPORT, viewport_);
    // Draw and read framebuffers can differ, so each is kept on its own; binding GL_FRAMEBUFFER
    // would set both to one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // This is the binding of the texture unit active now; other units are not recorded.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    for (size_t i = 0; i < std::size(kCaps); ++i) enabled_[i] = glIsEnabled(kCaps[i]);
  }
  ~SavedGlState() {
    for (size_t i = 0; i < std::size(kCaps); ++i) (enabled_[i] ? glEnable : glDisable)(kCaps[i]);
    glDepthMask(depthMask_);
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    // The unit comes first, because the saved texture has to be bound on the unit it was read
    // from.
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glUseProgram(static_cast<GLuint>(program_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  }
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;

 private:
  static constexpr GLenum kCaps[] = {GL_BLEND,        GL_DEPTH_TEST,  GL_CULL_FACE,
                                     GL_SCISSOR_TEST, GL_MULTISAMPLE, GL_PROGRAM_POINT_SIZE};
  GLint viewport_[4] = {};
  GLint drawFramebuffer_ = 0, readFramebuffer_ = 0, program_ = 0, vertexArray_ = 0, activeTexture_ = 0,
        texture_ = 0;
  GLfloat clearColor_[4] = {};
  GLboolean depthMask_ = GL_TRUE;
  GLboolean enabled_[std::size(kCaps)] = {};
};

// Puts a new Picture in place rather than changing the old one, so a holder of the earlier pointer
// still sees whole pixels; the version tells users of the sprite that it changed.
void SetPixels(const SpritePtr& sprite, Picture picture) {
  sprite->pixels = std::make_shared<const Picture>(std::move(picture));
  ++sprite->version;
}

}  // namespace

void BakeItemIcons(const std::string& cacheDir) {
  if (!SDL_GL_GetCurrentContext()) {
    Log::Write("Item icons not baked: no OpenGL context is current");
    return;
  }
  const auto started = std::chrono::steady_clock::now();
  InitPictureDecoding();
  DollArtCache& art = DollArtCache::Shared();
  const std::string folder = IconCacheFolderName(CacheKey(art.ContentHash()));
  const std::string dir = cacheDir + "/" + folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code decides, not the return value, which is also false when the folder already
  // exists.
  const bool caching = !ec;
  if (!caching)
    Log::Write("Item icons are not kept between launches: cannot create " + dir + ": " + ec.message());
  else
    RemoveStaleIconFolders(cacheDir, folder);

  // Declared before the painter, so on any way out the painter is destroyed first and the state
  // restored after it.
  SavedGlState saved;
  std::unique_ptr<ItemIconPainter> painter;  // made only when an icon is not in the cache
  // Keeps a failed Initialize from being tried and logged again for each remaining icon; those
  // still in the cache go on loading.
  bool painterFailed = false;
  int loaded = 0, rendered = 0, failed = 0;
  const ArtCatalogue& catalogue = art.Catalogue();
  for (size_t c = 0; c < catalogue.categories.size(); ++c) {
    // The same index is cast to ArtCategory here and to WardrobeCategory below, so both enums must
    // number the categories alike.
    const ArtCategory category = static_cast<ArtCategory>(c);
    const int count = static_cast<int>(catalogue.Items(category).size());
    for (int i = 0; i < count; ++i) {
      SpritePtr sprite = ItemIconSprite(static_cast<WardrobeCategory>(c), i);
      const std::string path = dir + "/" + sprite->name + ".png";
      Picture picture;
      if (caching && LoadIconPng(path, kBakedIconPixels, picture, nullptr)) {
        SetPixels(sprite, std::move(picture));
        ++loaded;
        continue;
      }
      if (!painter && !painterFailed) {
        painter = std::make_unique<ItemIconPainter>(art);
        std::string error;
        if (!painter->Initialize(kBakedIconPixels, &error)) {
          Log::Write("Item icons cannot be rendered: " + error);
          painter.reset();
          painterFailed = true;
        }
      }
      // The sprite is left untouched, and the icon counts as missing in the closing log line.
      if (!painter || !painter->Paint(category, i, picture)) {
        ++failed;
        continue;
      }
      std::string error;
      if (caching && !SaveIconPng(path, picture, &error))
        Log::Write("Item icon " + sprite->name + " not kept: " + error);
      // Moving the picture away has to wait until it is saved; a failed save still leaves the
      // sprite with its new pixels for this run.
      SetPixels(sprite, std::move(picture));
      ++rendered;
    }
  }
  painter.reset();  // frees its GL objects while the context is still current
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Write("Item icons: " + std::to_string(rendered) + " rendered, " + std::to_string(loaded) +
             " loaded from the cache" + (failed ? ", " + std::to_string(failed) + " missing" : "") + " (" +
             std::to_string(static_cast<int>(ms)) + " ms)");
}
