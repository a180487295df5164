/*
 * Draws text labels with SDL_ttf into GL textures and keeps them by text, pixel size, wrap width,
 * weight and alignment. Get looks a label up through a view of its text; on a miss Render
 * rasterises and uploads it, and the result is stored under a key that owns its string. Initialize
 * has to succeed first, as Get returns null without fonts. Get also stamps the entry with the
 * frame number, which Evict later compares to drop labels no longer asked for. Creating and
 * deleting textures needs the GL context current, in the destructor too.
 */
#include "platform/backend/sdl/ui_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>

#include "platform/backend/sdl/gl/gl_mipmaps.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace {
// Texts wider or taller than this are cut (no GL texture is larger on the phones we target).
constexpr int kMaxTextureSide = 4096;
constexpr int kMinPixelSize = 4, kMaxPixelSize = 512;

std::string FindFont(const char* file) {
  // Tried in order, so a font in the configured content directory wins over the system's copy.
  const std::string candidates[] = {Settings::Current().contentDir + "/fonts/" + file,
                                    std::string(VELVETINE_CONTENT_DIR) + "/fonts/" + file,
                                    std::string("/usr/share/fonts/truetype/dejavu/") + file};
  for (const std::string& path : candidates)
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(rw);
      return path;
    }
  return {};
}
}  // namespace

// Covers the same five fields as Equal; a field added to the key has to go into both.
size_t UiTextCache::Hash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.pixelSize));
  mix(static_cast<size_t>(k.wrapWidth));
  mix(k.bold ? 1 : 0);
  mix(static_cast<size_t>(k.align));
  return h;
}

bool UiTextCache::Equal::operator()(const KeyView& a, const KeyView& b) const {
  // The text comes last, so keys that differ in a number are told apart without comparing
  // characters.
  return a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth && a.bold == b.bold && a.align == b.align &&
         a.text == b.text;
}

UiTextCache::~UiTextCache() {
  Release();
}

bool UiTextCache::Initialize(std::string* error) {
  Release();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (int i = 0; i < 2; ++i) {
    paths_[i] = FindFont(files[i]);
    // The 32 is only a starting size: Render sets the size before each label.
    if (!paths_[i].empty()) fonts_[i] = TTF_OpenFont(paths_[i].c_str(), 32);
    if (!fonts_[i]) {
      if (error)
        *error = std::string("cannot open the font ") + files[i] +
                 " (looked in content/fonts and /usr/share/fonts/truetype/dejavu): " + TTF_GetError();
      // Closes the regular font when only the bold one failed, so the fonts are held both or not
      // at all. Get relies on this when it checks just the first.
      Release();
      return false;
    }
  }
  return true;
}

void UiTextCache::Release() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  entries_.clear();
  for (TTF_Font*& f : fonts_) {
    if (f) TTF_CloseFont(f);
    f = nullptr;
  }
  // The fonts are closed before the library stops; the cleared pointers and flag make a second
  // call harmless.
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

const UiTextCache::Entry* UiTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                           HAlign align, uint64_t frame) {
  if (text.empty() || !fonts_[0]) return nullptr;
  // Clamped before the key is built, so sizes 600 and 700 share one entry at 512.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  wrapWidth = std::clamp(wrapWidth, 0, kMaxTextureSide);
  KeyView key{text, pixelSize, wrapWidth, bold, align};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    // A text the font cannot draw is cached as empty, so it is not tried again every frame.
    Render(key, e);
    it = entries_.emplace(Key{std::string(text), pixelSize, wrapWidth, bold, align}, e).first;
  }
  it->second.lastUsed = frame;
  return it->second.texture ? &it->second : nullptr;
}

bool UiTextCache::Render(const KeyView& key, Entry& out) {
  TTF_Font* font = fonts_[key.bold ? 1 : 0];
  // All labels of a weight share one font object, so size and alignment are set anew for each.
  if (TTF_SetFontSize(font, key.pixelSize) != 0) return false;
  int wrapAlign = key.align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                  : key.align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, wrapAlign);
  // A string_view need not end in a null character, which SDL_ttf's C string requires.
  textScratch_.assign(key.text);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(
      font, textScratch_.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapWidth));
  if (!drawn) {
    Log::Write(std::string("A text label cannot be drawn: ") + TTF_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return false;
  // A larger label is cropped, not scaled: one 5000 pixels wide keeps its left 4096 columns.
  int w = std::min(rgba->w, kMaxTextureSide), h = std::min(rgba->h, kMaxTextureSide);
  // White glyphs, premultiplied: every channel is the coverage, so one channel is kept and read as all
  // four (a quarter of the memory of four equal channels).
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);  // only for the upload
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    // Surface rows may be padded, so the source steps by pitch while the copy is packed at w bytes
    // a row.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    uint8_t* dst = coverage.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) dst[x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  GLuint tex = 0;
  glGenTextures(1, &tex);
  ++uploads_;
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are w bytes with no padding; under GL's default alignment of 4, a 5-pixel row would be
  // read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  AllocateTextureLevels(GL_R8, w, h, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
  const GLint coverageEverywhere[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverageEverywhere);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  out.texture = tex;
  out.width = w;
  out.height = h;
  return true;
}

size_t UiTextCache::Evict(uint64_t frame, uint64_t maxUnusedFrames) {
  return std::erase_if(entries_, [&](auto& kv) {
    // With a limit of 60, a label last used in frame 100 stays through frame 160 and goes at 161.
    // The subtraction is unsigned, so `frame` must not lie behind the frames given to Get.
    if (frame - kv.second.lastUsed <= maxUnusedFrames) return false;
    if (kv.second.texture) glDeleteTextures(1, &kv.second.texture);
    return true;
  });
}
