// Draws the interface over the 3D picture: every shown canvas tree, in the order the event system picks
// (canvases by sortingOrder, later children on top). A picture is its sprite's pixels, or, for a sprite
// without pixels (or none), a rounded rectangle of the sprite's cornerRadius in the tint; both are tinted,
// cut by their fill level (horizontal from the left, vertical from the bottom, radial clockwise from the
// top), and turned and scaled with their Transform around their pivot. Text labels are aligned in their
// rectangles. Scroll views clip their content. Quads are batched by kind, texture and clip into one vertex
// buffer reused every frame. A pressed button's picture is drawn darker, a button that is not interactable
// faded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/game_viewport.h"
#include "platform/backend/sdl/ui_sprite_cache.h"
#include "platform/backend/sdl/ui_text_cache.h"
#include "platform/ui/ui_walker.h"

class Image;
class Text;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Builds the shader, buffers and fonts in the current GL context; false with a reason on failure.
  bool Initialize(std::string* error);
  void Release();

  // Draws every shown canvas into the game area `vp` of the default framebuffer (Prepare, then Present).
  void Draw(const GameViewport& vp);
  // Lays the frame's interface out into quads, without drawing: what Present draws, what Signature hashes.
  void Prepare(const GameViewport& vp);
  // Draws what Prepare laid out, leaving out what lies under the last opaque picture that covers the whole
  // game area (a full-screen panel).
  void Present();
  // Whether an opaque picture covers the whole game area, so nothing drawn before it (the 3D world, the
  // screens under the panel) would show.
  bool CoversGameArea() const { return coverQuad_ >= 0 || coveredByBands_; }
  // A hash of the prepared frame: the quads, their textures and clips, and every texture upload, so two
  // frames with the same signature draw the same picture.
  uint64_t Signature() const;

  // What the last Draw did (for tests and benchmarks).
  int DrawCalls() const { return drawCalls_; }
  int Quads() const { return static_cast<int>(vertices_.size() / 4); }
  size_t CachedSprites() const { return sprites_.Size(); }
  size_t CachedTexts() const { return texts_.Size(); }

 private:
  struct Vertex {
    float x, y;        // game-area pixels
    float u, v;        // texture coordinates
    float lx, ly;      // 0..1 across the quad (fill level and rounded corners)
    float w, h;        // quad size in pixels
    float r, g, b, a;  // tint
    float radius, fillMode, fillAmount, textured;
  };
  // Which program draws a quad: any quad, a picture that is neither cut nor rounded, a shape without a
  // picture or a fill level.
  enum QuadKind { kAnyQuad, kPictureQuad, kShapeQuad, kQuadKinds };
  struct Batch {
    uint32_t texture;
    bool clipped;
    int sx, sy, sw, sh;  // scissor, framebuffer pixels
    int firstQuad, quads;
    int kind;  // QuadKind
  };
  struct Program {
    uint32_t name = 0;
    int viewport = -1;
  };
  struct Quad {
    Rect rect;     // canvas units, before the element's turn and scale
    glm::vec4 uv;  // u0, v0 (at the rect's lower-left), u1, v1
    glm::vec4 color;
    float radius = 0;  // canvas units
    int fillMode = 0;  // 0 none, 1 horizontal, 2 vertical, 3 radial
    float fillAmount = 1;
    uint32_t texture = 0;  // 0: a shape
  };

  // Lets go of the text and picture textures not drawn for a while.
  void ReleaseUnused();
  void DrawImage(const UiElement& e, const Image& img);
  // How large the element shows its picture on screen, for the levels its texture must hold.
  SpriteDraw DrawnAt(const UiElement& e, const Image& img) const;
  void DrawText(const UiElement& e, const Text& text);
  // Whether `rect` (canvas units, placed by the element's transform) lies wholly outside the game area
  // or the element's clip, so drawing it would change no pixel.
  bool ShowsNowhere(const UiElement& e, const Rect& rect) const;
  void AddQuad(const UiElement& e, const Quad& q);
  void Flush();

  bool ready() const { return programs_[kAnyQuad].name != 0; }

  Program programs_[kQuadKinds];
  uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
  size_t indexCapacityQuads_ = 0;
  size_t vboCapacityBytes_ = 0;
  UiSpriteCache sprites_;
  UiTextCache texts_;
  std::vector<UiElement> elements_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> indices_;
  GameViewport vp_;
  float scale_ = 1;            // pixels per canvas unit of the canvas being drawn
  glm::vec2 canvasOrigin_{0};  // game-area pixel of the canvas centre
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  int coverQuad_ = -1;  // the last quad that covers the game area opaquely, or -1
  // Opaque full-width bands (rows y0..y1 in viewport pixels): together they may hide the world too, as a
  // screen below a banner's strip does.
  std::vector<std::pair<float, float>> bands_;
  bool coveredByBands_ = false;
};
