// Text labels as GL textures, drawn with SDL2_ttf from the bundled DejaVu Sans (regular and bold, in
// content/fonts; Debian's fonts-dejavu-core copy is the fallback). Glyphs are rendered white with coverage
// in alpha (premultiplied) so one texture serves every tint. Textures are cached by (text, pixel size,
// weight, wrap width, horizontal alignment); entries not used for a while are released. Needs the GL
// context current.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class UiTextCache {
 public:
  enum class HAlign { Left, Center, Right };
  struct Entry {
    uint32_t texture = 0;
    int width = 0, height = 0;  // pixels
    uint64_t lastUsed = 0;
  };

  UiTextCache() = default;
  ~UiTextCache();
  UiTextCache(const UiTextCache&) = delete;
  UiTextCache& operator=(const UiTextCache&) = delete;

  // Starts SDL2_ttf and opens both weights; false with a reason when no font file can be read.
  bool Initialize(std::string* error);
  void Release();

  // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks); nullptr for
  // empty text or text the font cannot draw. `frame` marks the entry as used.
  const Entry* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, HAlign align,
                   uint64_t frame);
  // Releases entries not used in the last `maxUnusedFrames` frames before `frame`; returns how many went.
  size_t Evict(uint64_t frame, uint64_t maxUnusedFrames);
  size_t Size() const { return entries_.size(); }
  // Text textures made so far.
  uint64_t Uploads() const { return uploads_; }
  // The font file used for a weight (empty before Initialize).
  const std::string& FontPath(bool bold) const { return paths_[bold ? 1 : 0]; }

 private:
  struct Key {
    std::string text;
    int pixelSize, wrapWidth;
    bool bold;
    HAlign align;
  };
  struct KeyView {
    std::string_view text;
    int pixelSize, wrapWidth;
    bool bold;
    HAlign align;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(View(k)); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const;
    bool operator()(const Key& a, const Key& b) const { return (*this)(View(a), View(b)); }
    bool operator()(const KeyView& a, const Key& b) const { return (*this)(a, View(b)); }
    bool operator()(const Key& a, const KeyView& b) const { return (*this)(View(a), b); }
  };
  static KeyView View(const Key& k) { return {k.text, k.pixelSize, k.wrapWidth, k.bold, k.align}; }
  bool Render(const KeyView& key, Entry& out);

  TTF_Font* fonts_[2] = {nullptr, nullptr};
  std::string paths_[2];
  bool ttfStarted_ = false;
  std::unordered_map<Key, Entry, Hash, Equal> entries_;
  std::string textScratch_;
  uint64_t uploads_ = 0;
};
