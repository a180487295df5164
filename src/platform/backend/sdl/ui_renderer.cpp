#include "platform/backend/sdl/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/backend/sdl/frame_signature.h"
#include "platform/backend/sdl/gl/gl_shader.h"
#include "platform/backend/sdl/heap_trim.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Text textures not drawn for this many frames are released: drawing a label again takes a fraction of a
// millisecond, so the screens a player has left do not hold theirs.
constexpr uint64_t kTextUnusedFrames = 60;
// How often sprite textures are looked over, and how many frames one may go undrawn before it is released
// when it is cheap to make again: half a second after a screen is left, its pictures are given back.
constexpr uint64_t kSpriteSweepFrames = 10;
constexpr uint64_t kSpriteUnusedFrames = 30;
// How a button's picture shows that it is held down, or cannot be pressed.
constexpr float kPressedShade = 0.82f;
constexpr float kDisabledShade = 0.78f, kDisabledAlpha = 0.5f;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aParams;
uniform vec2 uViewport;
out vec2 vUv;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vSize = aSize;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// How much of the pixel at `local` (0..1 over the quad) a quad of `size` pixels with corners of radius `r`
// covers: all of it inside, a one-pixel ramp across the rounded edge, none outside.
const char* kRoundedCoverage = R"(
float RoundedCoverage(vec2 local, vec2 size, float r) {
  float coverage = 1.0;
  if (r > 0.0) {
    vec2 p = (local - vec2(0.5)) * size;
    vec2 q = abs(p) - (0.5 * size - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    coverage = clamp(0.5 - dist, 0.0, 1.0);
  }
  return coverage;
}
)";

// Every kind of quad: fill levels, rounded corners and pictures. A software rasteriser runs every branch
// of a shader for every pixel, so the common kinds below get programs of their own that leave out what
// they do not use (the same colours to the bit).
const std::string kFragmentShader = std::string(R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in vec4 vParams;  // corner radius (pixels), fill mode, fill amount, textured
uniform sampler2D uTexture;
out vec4 outColor;
const float kTau = 6.28318530718;
)") + kRoundedCoverage + R"(
void main() {
  int mode = int(vParams.y + 0.5);
  float fill = vParams.z;
  if (mode == 1 && vLocal.x > fill) discard;
  if (mode == 2 && vLocal.y > fill) discard;
  if (mode == 3) {
    vec2 d = vLocal - vec2(0.5);
    float turn = atan(d.x, d.y);  // 0 at the top, growing clockwise
    if (turn < 0.0) turn += kTau;
    if (turn > fill * kTau) discard;
  }
  float coverage = RoundedCoverage(vLocal, vSize, vParams.x);
  vec4 texel = vParams.w > 0.5 ? texture(uTexture, vUv) : vec4(1.0);
  outColor = vec4(vColor.rgb * vColor.a, vColor.a) * texel * coverage;
}
)";

// A picture, neither cut by a fill level nor rounded.
const char* kPictureFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uTexture, vUv);
}
)";

// A shape without a picture or a fill level, its corners rounded when it has a radius.
const std::string kShapeFragmentShader = std::string(R"(#version 330 core
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in vec4 vParams;
out vec4 outColor;
)") + kRoundedCoverage + R"(
void main() {
  float coverage = RoundedCoverage(vLocal, vSize, vParams.x);
  outColor = vec4(vColor.rgb * vColor.a, vColor.a) * coverage;
}
)";

bool IsIdentity(const glm::mat3& m) {
  return m == glm::mat3(1);
}
}  // namespace

UiRenderer::~UiRenderer() {
  Release();
}

bool UiRenderer::Initialize(std::string* error) {
  Release();
  std::string why;
  const char* fragments[kQuadKinds] = {kFragmentShader.c_str(), kPictureFragmentShader,
                                       kShapeFragmentShader.c_str()};
  for (int kind = 0; kind < kQuadKinds; ++kind) {
    Program& p = programs_[kind];
    p.name = BuildGlProgram(kVertexShader, fragments[kind], &why);
    if (!p.name) {
      if (error) *error = "interface " + why;
      Release();
      return false;
    }
    p.viewport = glGetUniformLocation(p.name, "uViewport");
    glUseProgram(p.name);
    if (int texture = glGetUniformLocation(p.name, "uTexture"); texture >= 0) glUniform1i(texture, 0);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  auto attrib = [](GLuint index, int size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex, x));
  attrib(1, 2, offsetof(Vertex, u));
  attrib(2, 2, offsetof(Vertex, lx));
  attrib(3, 2, offsetof(Vertex, w));
  attrib(4, 4, offsetof(Vertex, r));
  attrib(5, 4, offsetof(Vertex, radius));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  if (!texts_.Initialize(error)) {
    Release();
    return false;
  }
  return true;
}

void UiRenderer::Release() {
  sprites_.Release();
  texts_.Release();
  for (Program& p : programs_) {
    if (p.name) glDeleteProgram(p.name);
    p = {};
  }
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (white_) glDeleteTextures(1, &white_);
  vao_ = vbo_ = ebo_ = white_ = 0;
  indexCapacityQuads_ = vboCapacityBytes_ = 0;
}

void UiRenderer::Draw(const GameViewport& vp) {
  Prepare(vp);
  Present();
}

void UiRenderer::Prepare(const GameViewport& vp) {
  ++frame_;
  vp_ = vp;
  vertices_.clear();
  batches_.clear();
  drawCalls_ = 0;
  coverQuad_ = -1;
  bands_.clear();
  coveredByBands_ = false;
  if (!ready() || vp.width <= 0 || vp.height <= 0) return;
  // Before this frame asks for its textures, and also on still frames that are not drawn again.
  ReleaseUnused();

  UiWalker::Collect(elements_);
  const Canvas* canvas = nullptr;
  for (const UiElement& e : elements_) {
    if (e.canvas != canvas) {
      canvas = e.canvas;
      glm::vec2 size = canvas->size;
      scale_ = size.x > 0 && size.y > 0 ? std::min(vp.width / size.x, vp.height / size.y) : 1.0f;
      canvasOrigin_ = glm::vec2(vp.width, vp.height) * 0.5f;
    }
    for (auto& c : e.object->Components()) {
      if (!c->IsAlive() || !c->IsEnabled()) continue;
      if (const Image* img = GameObject::As<Image>(c.get()))
        DrawImage(e, *img);
      else if (const Text* txt = GameObject::As<Text>(c.get()))
        DrawText(e, *txt);
    }
  }
  // Bands that together reach from the top of the game area to its bottom hide the world as one panel does.
  if (coverQuad_ < 0 && !bands_.empty()) {
    std::sort(bands_.begin(), bands_.end());
    float reached = 0.5f;
    for (const auto& [top, bottom] : bands_)
      if (top <= reached) reached = std::max(reached, bottom);
    coveredByBands_ = reached >= vp.height - 0.5f;
  }
}

uint64_t UiRenderer::Signature() const {
  FrameSignature signature;
  signature.Add(vp_.x);
  signature.Add(vp_.y);
  signature.Add(vp_.width);
  signature.Add(vp_.height);
  signature.AddBytes(vertices_.data(), vertices_.size() * sizeof(Vertex));
  for (const Batch& b : batches_) {
    for (int v : {int(b.texture), int(b.clipped), b.sx, b.sy, b.sw, b.sh, b.firstQuad, b.quads, b.kind})
      signature.Add(v);
  }
  // A texture name can be used again for other pixels after an upload; an upload always means a redraw.
  signature.Add(sprites_.Uploads());
  signature.Add(texts_.Uploads());
  return signature.Value();
}

void UiRenderer::Present() {
  if (!ready() || vp_.width <= 0 || vp_.height <= 0) return;
  Flush();
}

void UiRenderer::ReleaseUnused() {
  size_t released = texts_.Evict(frame_, kTextUnusedFrames);
  released += sprites_.ReleaseReplaced();
  if (frame_ % kSpriteSweepFrames == 0) released += sprites_.Sweep(frame_, kSpriteUnusedFrames);
  if (released) GiveFreedHeapBack();
}

SpriteDraw UiRenderer::DrawnAt(const UiElement& e, const Image& img) const {
  const glm::vec2 across(e.toCanvas[0]), up(e.toCanvas[1]);
  SpriteDraw draw;
  draw.size = {e.rect.width, e.rect.height};
  draw.pixelsPerUnit = scale_ * glm::vec2(glm::length(across), glm::length(up));
  draw.preserveAspect = img.preserveAspect;
  // The software rasteriser picks a turned picture's level from the larger of its steps along the screen's
  // axes instead of their length: up to half a level finer than the size drawn asks for.
  const float onAxis = std::max(std::abs(across.x), std::abs(across.y)) / glm::length(across);
  if (onAxis > 0) draw.pixelsPerUnit /= onAxis;
  return draw;
}

void UiRenderer::DrawImage(const UiElement& e, const Image& img) {
  Color c = img.color;
  if (Button* b = e.object->GetComponent<Button>()) {
    if (!b->interactable) {
      c.r *= kDisabledShade, c.g *= kDisabledShade, c.b *= kDisabledShade, c.a *= kDisabledAlpha;
    } else if (b == EventSystem::PressedButton()) {
      c.r *= kPressedShade, c.g *= kPressedShade, c.b *= kPressedShade;
    }
  }
  if (c.a <= 0) return;
  if (img.filled && img.FillAmount() <= 0) return;
  // Before the sprite's texture is asked for: a picture that shows nowhere is neither painted nor uploaded
  // (a carousel's pages off to the side, a drawer's items scrolled away).
  if (ShowsNowhere(e, e.rect)) return;
  Quad q;
  q.rect = e.rect;
  q.uv = {0, 1, 1, 0};  // picture rows run top to bottom
  q.color = {c.r, c.g, c.b, c.a};
  if (img.filled) {
    q.fillMode = img.fillMethod == Image::FillMethod::Horizontal ? 1
                 : img.fillMethod == Image::FillMethod::Vertical ? 2
                                                                 : 3;
    q.fillAmount = img.FillAmount();
  }
  const Sprite* sprite = img.sprite.get();
  q.texture = sprites_.Get(img.sprite, frame_, DrawnAt(e, img));
  int pictureWidth = 0, pictureHeight = 0;
  if (q.texture && sprites_.PictureSize(sprite, &pictureWidth, &pictureHeight)) {
    if (img.preserveAspect) q.rect = FitToAspect(q.rect, pictureWidth, pictureHeight);
  } else {
    q.radius = sprite ? sprite->cornerRadius : 0;
  }
  AddQuad(e, q);
}

void UiRenderer::DrawText(const UiElement& e, const Text& text) {
  if (text.text.empty() || text.color.a <= 0) return;
  int pixelSize = static_cast<int>(std::lround(text.fontSize * scale_));
  if (pixelSize < 1) return;
  using A = Text::Align;
  A al = text.alignment;
  bool left = al == A::TopLeft || al == A::Left || al == A::BottomLeft;
  bool right = al == A::TopRight || al == A::Right || al == A::BottomRight;
  bool top = al == A::TopLeft || al == A::Top || al == A::TopRight;
  bool bottom = al == A::BottomLeft || al == A::Bottom || al == A::BottomRight;
  UiTextCache::HAlign h = left    ? UiTextCache::HAlign::Left
                          : right ? UiTextCache::HAlign::Right
                                  : UiTextCache::HAlign::Center;
  int wrap = std::max(1, static_cast<int>(e.rect.width * scale_));
  const UiTextCache::Entry* entry = texts_.Get(text.text, pixelSize, text.bold, wrap, h, frame_);
  if (!entry) return;

  float tw = entry->width / scale_, th = entry->height / scale_;
  const Rect& r = e.rect;
  float x = left ? r.x : right ? r.x + r.width - tw : r.x + (r.width - tw) / 2;
  float y = top ? r.y + r.height - th : bottom ? r.y : r.y + (r.height - th) / 2;
  if (IsIdentity(e.toCanvas)) {
    // On whole pixels, so glyphs stay sharp.
    x = (std::round(canvasOrigin_.x + x * scale_) - canvasOrigin_.x) / scale_;
    y = (std::round(canvasOrigin_.y + y * scale_) - canvasOrigin_.y) / scale_;
  }
  Quad q;
  q.rect = {x, y, tw, th};
  q.uv = {0, 1, 1, 0};
  q.color = {text.color.r, text.color.g, text.color.b, text.color.a};
  q.texture = entry->texture;
  AddQuad(e, q);
}

bool UiRenderer::ShowsNowhere(const UiElement& e, const Rect& rect) const {
  // The drawn bounds in game-area pixels, as AddQuad places the corners.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec2& l : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    glm::vec2 p(rect.x + l.x * rect.width, rect.y + l.y * rect.height);
    glm::vec2 px = canvasOrigin_ + glm::vec2(e.toCanvas * glm::vec3(p, 1)) * scale_;
    lo = glm::min(lo, px);
    hi = glm::max(hi, px);
  }
  // What can show: the game area, cut to the clip (whole pixels, as the scissor in AddQuad).
  glm::vec2 viewLo(0), viewHi(static_cast<float>(vp_.width), static_cast<float>(vp_.height));
  if (e.clipped) {
    viewLo = glm::max(viewLo, glm::vec2(std::floor(canvasOrigin_.x + e.clip.x * scale_),
                                        std::floor(canvasOrigin_.y + e.clip.y * scale_)));
    viewHi = glm::min(viewHi, glm::vec2(std::ceil(canvasOrigin_.x + (e.clip.x + e.clip.width) * scale_),
                                        std::ceil(canvasOrigin_.y + (e.clip.y + e.clip.height) * scale_)));
  }
  // A quad only touching the edge covers no pixel centre inside.
  return hi.x <= viewLo.x || hi.y <= viewLo.y || lo.x >= viewHi.x || lo.y >= viewHi.y;
}

void UiRenderer::AddQuad(const UiElement& e, const Quad& q) {
  // Batch: a new one when the kind of quad, the texture (for textured quads) or the clip changes.
  int sx = 0, sy = 0, sw = 0, sh = 0;
  if (e.clipped) {
    float x0 = std::floor(canvasOrigin_.x + e.clip.x * scale_),
          y0 = std::floor(canvasOrigin_.y + e.clip.y * scale_);
    float x1 = std::ceil(canvasOrigin_.x + (e.clip.x + e.clip.width) * scale_);
    float y1 = std::ceil(canvasOrigin_.y + (e.clip.y + e.clip.height) * scale_);
    sx = vp_.x + static_cast<int>(x0);
    sy = vp_.y + static_cast<int>(y0);
    sw = std::max(0, static_cast<int>(x1 - x0));
    sh = std::max(0, static_cast<int>(y1 - y0));
    if (sw == 0 || sh == 0) return;
  }
  float sxScale = glm::length(glm::vec2(e.toCanvas[0])), syScale = glm::length(glm::vec2(e.toCanvas[1]));
  float wPx = q.rect.width * scale_ * sxScale, hPx = q.rect.height * scale_ * syScale;
  float radius = std::min(q.radius * scale_ * std::min(sxScale, syScale), std::min(wPx, hPx) * 0.5f);
  const int kind = q.fillMode != 0  ? kAnyQuad
                   : q.texture == 0 ? kShapeQuad
                   : radius > 0     ? kAnyQuad
                                    : kPictureQuad;
  bool sameClip = !batches_.empty() && batches_.back().clipped == e.clipped &&
                  (!e.clipped || (batches_.back().sx == sx && batches_.back().sy == sy &&
                                  batches_.back().sw == sw && batches_.back().sh == sh));
  // A batch of shapes only (on the white texture) takes the first texture that comes along.
  bool sameTexture = !batches_.empty() && (q.texture == 0 || batches_.back().texture == q.texture ||
                                           batches_.back().texture == white_);
  const bool sameKind = !batches_.empty() && batches_.back().kind == kind;
  if (!sameKind || !sameClip || !sameTexture) {
    int first = static_cast<int>(vertices_.size() / 4);
    batches_.push_back({q.texture ? q.texture : white_, e.clipped, sx, sy, sw, sh, first, 0, kind});
  } else if (batches_.back().texture == white_ && q.texture) {
    batches_.back().texture = q.texture;
  }
  ++batches_.back().quads;

  const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const glm::vec2& l : local) {
    glm::vec2 p(q.rect.x + l.x * q.rect.width, q.rect.y + l.y * q.rect.height);
    glm::vec2 canvasPoint = glm::vec2(e.toCanvas * glm::vec3(p, 1));
    glm::vec2 px = canvasOrigin_ + canvasPoint * scale_;
    Vertex v;
    v.x = px.x;
    v.y = px.y;
    v.u = q.uv.x + l.x * (q.uv.z - q.uv.x);
    v.v = q.uv.y + l.y * (q.uv.w - q.uv.y);
    v.lx = l.x;
    v.ly = l.y;
    v.w = wPx;
    v.h = hPx;
    v.r = q.color.r;
    v.g = q.color.g;
    v.b = q.color.b;
    v.a = q.color.a;
    v.radius = radius;
    v.fillMode = static_cast<float>(q.fillMode);
    v.fillAmount = q.fillAmount;
    v.textured = q.texture ? 1.0f : 0.0f;
    vertices_.push_back(v);
  }
  // A plain opaque shape over the whole game area hides everything drawn before it.
  if (q.texture == 0 && radius <= 0 && q.fillMode == 0 && q.color.a >= 1.0f && !e.clipped) {
    const Vertex* quad = &vertices_[vertices_.size() - 4];
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    bool square = true;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
      y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
    }
    // Axis-aligned: each corner sits on the bounding box's corners (a turned panel leaves gaps).
    for (int i = 0; i < 4; ++i)
      square = square && (quad[i].x == x0 || quad[i].x == x1) && (quad[i].y == y0 || quad[i].y == y1);
    if (square && x0 <= 0.5f && y0 <= 0.5f && x1 >= vp_.width - 0.5f && y1 >= vp_.height - 0.5f)
      coverQuad_ = static_cast<int>(vertices_.size() / 4) - 1;
    else if (square && x0 <= 0.5f && x1 >= vp_.width - 0.5f)
      bands_.emplace_back(y0, y1);
  }
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  if (quads > indexCapacityQuads_) {
    size_t capacity = std::max<size_t>(quads * 2, 256);
    indices_.resize(capacity * 6);
    for (size_t i = 0; i < capacity; ++i) {
      uint32_t b = static_cast<uint32_t>(i * 4);
      uint32_t* o = &indices_[i * 6];
      o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    indexCapacityQuads_ = capacity;
  }
  size_t bytes = vertices_.size() * sizeof(Vertex);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (bytes > vboCapacityBytes_) vboCapacityBytes_ = std::max(bytes * 2, sizeof(Vertex) * 4 * 256);
  // Orphaned each frame, so the driver need not wait for the previous frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacityBytes_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (Program& p : programs_) {
    glUseProgram(p.name);
    glUniform2f(p.viewport, static_cast<float>(vp_.width), static_cast<float>(vp_.height));
  }
  glActiveTexture(GL_TEXTURE0);
  int kind = -1;
  for (const Batch& batch : batches_) {
    // Quads under the covering panel would be painted over: they are not drawn at all.
    Batch b = batch;
    if (coverQuad_ > b.firstQuad) {
      const int skipped = std::min(b.quads, coverQuad_ - b.firstQuad);
      b.firstQuad += skipped;
      b.quads -= skipped;
    }
    if (b.quads == 0) continue;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.sx, b.sy, b.sw, b.sh);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.kind != kind) glUseProgram(programs_[kind = b.kind].name);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}
