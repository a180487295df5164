// Every picture is painted from signed distances in pixels (negative inside), each layer blended over the
// ones before it with about one pixel of smoothing at its edge.
#include "frontend/tutorial/guide_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "frontend/startup/menu_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/render/animation_clip.h"
#include "platform/render/picture.h"
#include "platform/render/shape_field.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

REGISTER_TYPE(GuideFigure) {
  type.Field("animator", &GuideFigure::animator);
  type.Field("entryState", &GuideFigure::entryState);
}

void GuideFigure::OnEnable() {
  // Runs on every enable, so a figure that was hidden in mid-gesture starts again from its entry
  // state.
  if (animator) animator->Play(entryState);
}

namespace {

using shape_field::Box;
using shape_field::Circle;
using shape_field::Cover;
using shape_field::Ellipse;
using shape_field::Segment;

using Sdf = std::function<float(glm::vec2)>;

// One coat of paint: a shape in picture pixels with y down, a colour in 0 to 255, and an opacity
// that scales the shape's coverage. Lists of layers run from back to front.
struct Layer {
  Sdf shape;
  glm::vec3 color;
  float alpha = 1;
};

// Components are on the 0 to 255 scale, because PaintLayers writes them to bytes without scaling.
const glm::vec3 kSkin(255, 223, 201), kHair(122, 46, 92), kDress(240, 81, 140), kCream(255, 250, 245),
    kBlush(248, 170, 196), kInk(74, 30, 58), kWhite(255, 255, 255), kShoe(122, 46, 92), kGold(246, 196, 92);

// Distance to the segment from a to b, less the radius. The two ends must differ, or the division
// is by zero. For the arm, a = (24, 24), b = (24, 136) and r = 18: the point (24, 150) projects to
// 126 / 112, is clamped to 1, lies 14 from b and gives -4, so it is inside.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// A trapezoid centred at c, `topHalf` wide at the top (y - h) and `bottomHalf` at the bottom (y + h), y down.
float Trapezoid(glm::vec2 p, glm::vec2 c, float topHalf, float bottomHalf, float h) {
  glm::vec2 q = p - c;
  // Runs from 0 at the top edge to 1 at the bottom. The dress's skirt goes from 48 to 122, so at
  // its middle height the half width is 85.
  float t = std::clamp((q.y + h) / (2 * h), 0.0f, 1.0f);
  float half = topHalf + (bottomHalf - topHalf) * t;
  return std::max(std::abs(q.x) - half, std::abs(q.y) - h);
}

// Paints the layers pixel by pixel into an RGBA picture. Colour is kept unmultiplied by alpha, so
// a half-covered edge pixel holds the layer's full colour with a lower alpha instead of a darkened
// colour.
std::shared_ptr<const Picture> PaintLayers(int w, int h, const std::vector<Layer>& layers) {
  auto picture = std::make_shared<Picture>();
  picture->width = w;
  picture->height = h;
  // Zero bytes are fully transparent, which is what stays wherever no layer reaches.
  picture->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at the pixel's centre, half a pixel in from its corner.
      glm::vec2 p(x + 0.5f, y + 0.5f);
      glm::vec3 rgb(0);
      float a = 0;
      for (const Layer& l : layers) {
        // Turns distance into coverage: 0.5 or more inside is full, on the outline is half, 0.5 or
        // more outside is none.
        float cover = std::clamp(0.5f - l.shape(p), 0.0f, 1.0f) * l.alpha;
        // Besides saving work, this keeps `total` above zero for the division below.
        if (cover <= 0) continue;
        // This layer over what lies under it.
        const float under = a * (1 - cover);
        const float total = cover + under;
        // An average weighted by what each side contributes: a half-covering layer of 100 over an
        // opaque 200 gives 150, still opaque. Over an empty pixel the result is the layer's own
        // colour.
        rgb = (l.color * cover + rgb * under) / total;
        a = total;
      }
      uint8_t* px = &picture->rgba[(static_cast<size_t>(y) * w + x) * 4];
      // The clamp matters because converting a float outside the byte's range is undefined.
      px[0] = static_cast<uint8_t>(std::clamp(rgb.r, 0.0f, 255.0f));
      px[1] = static_cast<uint8_t>(std::clamp(rgb.g, 0.0f, 255.0f));
      px[2] = static_cast<uint8_t>(std::clamp(rgb.b, 0.0f, 255.0f));
      px[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return picture;
}

// The guide's pictures are painted when first drawn: most belong to steps a launch may never show.
SpritePtr Paint(const std::string& name, int w, int h, const std::vector<Layer>& layers) {
  SpritePtr sprite = MakeSprite(name, w, h);
  // Painting happens long after this call returns, so the function holds its own copy of the
  // layers.
  sprite->paint = [w, h, layers] { return PaintLayers(w, h, layers); };
  return sprite;
}

// The pictures are the same for every figure: painted once.
struct FigureSprites {
  SpritePtr head, body, arm, legs;
};

// Builds the four part sprites on the first call and hands the same ones to every figure. Only the
// descriptions are made here; the pixels wait for Paint's stored function.
const FigureSprites& Sprites() {
  static const FigureSprites sprites = [] {
    FigureSprites s;
    // Head, 220 x 240: hair behind, face, fringe, eyes, cheeks and smile; a bun with a gold pin on top.
    s.head = Paint("GuideHead", 220, 240,
                   {
                       {[](glm::vec2 p) {
                          return Circle(p, {110, 36}, 34);
                        },
                        kHair},
                       {[](glm::vec2 p) {
                          return Circle(p, {140, 22}, 10);
                        },
                        kGold},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {110, 132}, {102, 100});
                        },
                        kHair},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {110, 146}, {78, 80});
                        },
                        kSkin},
                       {[](glm::vec2 p) {
                          // The fringe: the top of the hair, scalloped over the forehead.
                          float cap = Ellipse(p, {110, 96}, {86, 50});
                          float cut = std::min(Circle(p, {80, 134}, 30), Circle(p, {140, 134}, 30));
                          // Taking the maximum with the negated circles cuts them out of the cap.
                          // The circles meet at x = 110, which leaves a point of hair hanging
                          // between two arcs.
                          return std::max(cap, -cut);
                        },
                        kHair},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {82, 156}, {11, 15});
                        },
                        kInk},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {138, 156}, {11, 15});
                        },
                        kInk},
                       {[](glm::vec2 p) {
                          return Circle(p, {86, 150}, 4);
                        },
                        kWhite},
                       {[](glm::vec2 p) {
                          return Circle(p, {142, 150}, 4);
                        },
                        kWhite},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {66, 184}, {15, 9});
                        },
                        kBlush, 0.8f},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {154, 184}, {15, 9});
                        },
                        kBlush, 0.8f},
                       {[](glm::vec2 p) {
                          // The smile: the lower half of a thin ring.
                          float ring = std::abs(Circle(p, {110, 182}, 16)) - 3;
                          // With y pointing down, this keeps the part of the ring below y = 184,
                          // so the mouth curves upward at its ends.
                          return std::max(ring, 184 - p.y);
                        },
                        kInk},
                   });
    // Dress, 260 x 240: a flared rose dress with a cream collar, a gold belt and a scalloped hem.
    s.body = Paint("GuideDress", 260, 240,
                   {
                       {[](glm::vec2 p) {
                          // Spans y 30 to 230, narrow at the waist end and wide at the hem.
                          float skirt = Trapezoid(p, {130, 130}, 48, 122, 100);
                          float hem = 1e9f;
                          // The circles are 48 apart with radius 26, so neighbours overlap by 4
                          // pixels and the hem has no gaps.
                          for (int k = 0; k < 5; ++k)
                            hem = std::min(hem, Circle(p, {34.0f + k * 48, 226}, 26));
                          // The minimum joins two pieces: the skirt down to y = 226, and the
                          // circles from y = 200 on, which round off its lower edge.
                          return std::min(std::max(skirt, p.y - 226), std::max(hem, 200 - p.y));
                        },
                        kDress},
                       {[](glm::vec2 p) {
                          return Box(p, {130, 100}, {58, 9}, 4);
                        },
                        kGold},
                       {[](glm::vec2 p) {
                          // Keeps only the part of the circle above y = 40, giving the collar a
                          // straight lower edge.
                          return std::max(Circle(p, {130, 24}, 34), p.y - 40);
                        },
                        kCream},
                   });
    // The arm hangs straight down with the shoulder at the top, so a turn of 0 is the resting
    // pose; the sleeve covers its upper end, and the hand is painted last. Both arms share this
    // picture.
    s.arm = Paint("GuideArm", 48, 170,
                  {
                      {[](glm::vec2 p) {
                         return Capsule(p, {24, 24}, {24, 136}, 18);
                       },
                       kSkin},
                      {[](glm::vec2 p) {
                         return Capsule(p, {24, 18}, {24, 52}, 23);
                       },
                       kDress},
                      {[](glm::vec2 p) {
                         return Circle(p, {24, 146}, 21);
                       },
                       kSkin},
                  });
    s.legs = Paint("GuideLegs", 140, 140,
                   {
                       {[](glm::vec2 p) {
                          return Capsule(p, {46, 0}, {46, 112}, 14);
                        },
                        kSkin},
                       {[](glm::vec2 p) {
                          return Capsule(p, {94, 0}, {94, 112}, 14);
                        },
                        kSkin},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {40, 122}, {28, 16});
                        },
                        kShoe},
                       {[](glm::vec2 p) {
                          return Ellipse(p, {100, 122}, {28, 16});
                        },
                        kShoe},
                   });
    return s;
  }();
  return sprites;
}

// Places a sprite so that its `pivot`, in shares of its size from the lower left, lies at `at`.
// The part also turns about that point, so the pivot serves as its joint. One picture pixel is one
// unit of the parent.
Image* Part(const std::string& name, GameObject* parent, const SpritePtr& sprite, glm::vec2 at,
            glm::vec2 pivot) {
  GameObject* obj = GameObject::Create(name, parent);
  auto* rect = obj->AddComponent<RectTransform>();
  rect->pivot = pivot;
  rect->anchoredPosition = at;
  rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  auto* image = obj->AddComponent<Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

// Positive angles turn counter-clockwise, as seen with y up.
glm::quat Turn(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// A track of z turns: (time, degrees) pairs.
BoneTrack Track(const std::string& bone, std::initializer_list<std::pair<float, float>> keys) {
  BoneTrack track;
  // The name must be that of the child to turn, as given to Part in BuildGuideFigure.
  track.bone = bone;
  for (auto [t, deg] : keys) track.rotations.push_back({t, Turn(deg)});
  return track;
}

std::vector<PositionKey> Scale(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<PositionKey> out;
  // The scale is even in x and y, while z stays 1 for these flat pictures.
  for (auto [t, s] : keys) out.push_back({t, glm::vec3(s, s, 1)});
  return out;
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                    std::vector<BoneTrack> tracks, std::vector<PositionKey> scale) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  // An empty list of tracks makes a clip that only scales, as Pulse does.
  clip->tracks = std::move(tracks);
  clip->scale = std::move(scale);
  return clip;
}

// The closing states: a last wave, a little pop, then she shrinks away within the overlay's 0.6 seconds.
std::shared_ptr<AnimationClip> Goodbye(const std::string& name) {
  // Must not loop: the last scale is 0, and a restart would bring her back at full size.
  return Clip(name, 0.55f, false,
              {Track("ArmR", {{0, 140}, {0.15f, 170}, {0.3f, 140}, {0.45f, 170}}),
               Track("Head", {{0, 0}, {0.2f, 8}})},
              Scale({{0, 1}, {0.15f, 1.12f}, {0.55f, 0}}));
}

}  // namespace

// Builds a figure from separate sprites under one Animator. The holder carries position and size,
// the figure inside it carries the animated scale, and the parts are the bones that the clips
// turn.
Animator* BuildGuideFigure(const std::string& name, GameObject* parent, glm::vec2 position, float scale) {
  const FigureSprites& sprites = Sprites();
  // The animation scales the figure itself; the size it stands at is its holder's.
  GameObject* holder = MakeNode(name + "Holder", parent, position, {300, 520});
  holder->GetTransform()->localScale = glm::vec3(scale, scale, 1);
  GameObject* figure = MakeNode(name, holder, {0, -260}, {300, 520});
  // The pivot at the middle of the lower edge, set 260 below the holder's centre (half of 520),
  // puts the feet on the holder's bottom edge. The scale beats then grow upward and the feet stay
  // in place.
  figure->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
  // Positions below are from the figure's feet (its pivot), y up.
  Part("Legs", figure, sprites.legs, {0, 70}, {0.5f, 0.5f});
  // The dress is 240 high and centred at 224, so it starts at 104 and hides the top of the legs,
  // which reach 140.
  Part("Body", figure, sprites.body, {0, 224}, {0.5f, 0.5f});
  // The pivot at the top edge makes the arm swing from the shoulder.
  Part("ArmL", figure, sprites.arm, {-62, 300}, {0.5f, 1.0f});
  Part("ArmR", figure, sprites.arm, {62, 300}, {0.5f, 1.0f});
  // The pivot lies 12 units above the picture's lower edge (0.05 of 240), so the head tilts about
  // the neck. Being added last, it covers the collar and shoulders.
  Part("Head", figure, sprites.head, {0, 318}, {0.5f, 0.05f});

  auto* animator = figure->AddComponent<Animator>();
  animator->ikPass = false;
  // In each looping state here the tracks and the scale end on the value they began with, so the
  // repeat shows no jump.
  animator->states["Idle"] =
      Clip("Idle", 1.6f, true,
           {Track("Head", {{0, 0}, {0.4f, 4}, {1.2f, -4}, {1.6f, 0}}),
            Track("ArmL", {{0, 0}, {0.8f, -6}, {1.6f, 0}}), Track("ArmR", {{0, 0}, {0.8f, 6}, {1.6f, 0}})},
           Scale({{0, 1}, {0.8f, 1.03f}, {1.6f, 1}}));
  // The right arm hangs at 0, points sideways at 90 and straight up at 180, so 135 to 165 is a
  // wave above the shoulder.
  animator->states["Hometutor1"] =
      Clip("Hometutor1", 0.8f, true,
           {Track("ArmR", {{0, 135}, {0.2f, 165}, {0.4f, 135}, {0.6f, 165}, {0.8f, 135}}),
            Track("Head", {{0, 6}, {0.4f, 2}, {0.8f, 6}})},
           Scale({{0, 1}, {0.4f, 1.04f}, {0.8f, 1}}));
  // The right arm points sideways and a little up, while the left is held at a steady -20.
  animator->states["LevelTutor2"] =
      Clip("LevelTutor2", 1.2f, true,
           {Track("ArmR", {{0, 115}, {0.6f, 128}, {1.2f, 115}}), Track("ArmL", {{0, -20}, {1.2f, -20}}),
            Track("Head", {{0, -6}, {0.6f, -2}, {1.2f, -6}})},
           Scale({{0, 1}, {0.3f, 1.05f}, {0.6f, 1}, {1.2f, 1}}));
  // The same angles put the right arm below the horizontal here, pointing out and down.
  animator->states["PlayTutor2"] =
      Clip("PlayTutor2", 1.0f, true,
           {Track("ArmR", {{0, 50}, {0.5f, 62}, {1.0f, 50}}), Track("ArmL", {{0, -25}, {1.0f, -25}}),
            Track("Head", {{0, 5}, {0.5f, -3}, {1.0f, 5}})},
           Scale({{0, 1}, {0.25f, 1.06f}, {0.5f, 1}, {1.0f, 1}}));
  // Three names for one movement, so each can be asked for by its own state name.
  for (const char* closing : {"CloseHome", "CloseLevel", "ClosePlay"})
    animator->states[closing] = Goodbye(closing);
  animator->Play("Idle");
  // The reference is set only once AddComponent has returned; GuideFigure tests it before use, and
  // later enables replay the entry state.
  figure->AddComponent<GuideFigure>()->animator = animator;
  return animator;
}

GameObject* BuildSpeechBubble(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                              const std::string& text, bool tailLeft) {
  GameObject* bubble = MakeNode(name, parent, position, size);
  // The tail first, so the bubble's face covers its inner half.
  Image* tail = MakeBox("Tail", bubble, {tailLeft ? -size.x / 2 + 70 : size.x / 2 - 70, -size.y / 2 + 6},
                        {54, 54}, MenuColors::Cream(), 6);
  // On its corner, the 54-unit square reaches about 36 from its centre to its rounded tip. The
  // centre lies 6 above the bubble's lower edge, so about 30 units show beneath it.
  tail->GetGameObject()->GetTransform()->localRotation = Turn(45);
  MakeBox("Face", bubble, {0, 0}, size, MenuColors::Cream(), 44);
  // The text area leaves a margin of 30 at the left and right and 15 at the top and bottom.
  Text* label =
      MakeLabel("Text", bubble, text, {0, 0}, size - glm::vec2(60, 30), 44, MenuColors::Plum(), true);
  // MakeBox already lets taps through the tail and face; without this the text alone could catch
  // them.
  label->raycastTarget = false;
  return bubble;
}

namespace {
// Goes from `from` to `to` at half time and back, so the loop closes smoothly.
std::shared_ptr<AnimationClip> Pulse(float from, float to, float seconds) {
  return Clip("Pulse", seconds, true, {}, Scale({{0, from}, {seconds / 2, to}, {seconds, from}}));
}
}  // namespace

GameObject* BuildPointer(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 target) {
  // One arrow sprite serves all pointers, as its size never varies.
  static const SpritePtr arrow =
      Paint("GuideArrow", 150, 100,
            {{[](glm::vec2 p) {
                float shaft = Box(p, {52, 50}, {46, 15}, 8);
                // The head: a triangle pointing right.
                glm::vec2 q = p - glm::vec2(144, 50);
                // q is measured from the tip at (144, 50). The triangle reaches back 70 pixels, to
                // x = 74, where its half height is 0.62 * 70, about 43, which fits the 100-pixel
                // picture.
                float head = std::max({q.x, -q.x - 70, std::abs(q.y) - (-q.x) * 0.62f});
                // The shaft runs to x = 98, well into the head, so the union shows no seam.
                return std::min(shaft, head);
              },
              glm::vec3(240, 81, 140)}});
  GameObject* pointer = MakeNode(name, parent, position, {150, 100});
  auto* image = pointer->AddComponent<Image>();
  image->sprite = arrow;
  image->raycastTarget = false;
  const glm::vec2 d = target - position;
  // The picture points right, so the direction's angle is the turn needed: a target straight above
  // gives 90 degrees. Both points must be in the parent's coordinates.
  pointer->GetTransform()->localRotation = Turn(glm::degrees(std::atan2(d.y, d.x)));
  auto* animator = pointer->AddComponent<Animator>();
  animator->ikPass = false;
  // The clip has only scale keys, so it leaves the rotation set above alone.
  animator->states["Pulse"] = Pulse(0.9f, 1.15f, 0.8f);
  animator->Play("Pulse");
  return pointer;
}

// Makes a pulsing white ring around a rectangle. The sprite is built per call because its shape
// depends on `size`, unlike the shared arrow.
GameObject* BuildHighlight(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  SpritePtr ring =
      Paint("GuideRing", w, h,
            {{[w, h](glm::vec2 p) {
                const float r = std::min(w, h) / 2.0f;
                // The absolute value makes a band 10 pixels wide around an outline set 8 in from
                // the edge, so it covers 3 to 13 pixels inward and leaves room for smoothing. For
                // 200 by 100, r is 50 and the outline's corners are rounded by 42, giving round
                // ends.
                return std::abs(Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 8, h / 2.0f - 8}, r - 8)) - 5;
              },
              glm::vec3(255, 255, 255)}});
  GameObject* highlight = MakeNode(name, parent, position, size);
  auto* image = highlight->AddComponent<Image>();
  image->sprite = ring;
  image->raycastTarget = false;
  auto* animator = highlight->AddComponent<Animator>();
  animator->ikPass = false;
  animator->states["Pulse"] = Pulse(1.0f, 1.08f, 1.0f);
  animator->Play("Pulse");
  return highlight;
}

SpritePtr GuideCoin(int size) {
  // For a size of 100, r is 46 around a centre of 50, which leaves 4 pixels free at each side.
  const float c = size / 2.0f, r = size * 0.46f;
  return Paint("GuideCoin", size, size,
               {{[=](glm::vec2 p) {
                   return Circle(p, {c, c}, r);
                 },
                 glm::vec3(230, 160, 40)},
                {[=](glm::vec2 p) {
                   return Circle(p, {c, c}, r * 0.82f);
                 },
                 kGold},
                {[=](glm::vec2 p) {
                   // An engraved ring at 0.55 of the radius and 0.14 of it thick: about 25 and 6
                   // pixels for a coin of 100.
                   return std::abs(Circle(p, {c, c}, r * 0.55f)) - r * 0.07f;
                 },
                 glm::vec3(230, 160, 40)},
                {[=](glm::vec2 p) {
                   // With y down, the negative offsets put the glint at the upper left.
                   return Ellipse(p, {c - r * 0.35f, c - r * 0.4f}, {r * 0.18f, r * 0.1f});
                 },
                 kWhite, 0.7f}});
}

SpritePtr GuideDiamond(int size) {
  const float c = size / 2.0f, r = size * 0.44f;
  // Held as a function because both the blue body and the lighter facet are derived from it; it
  // copies c and r, as painting comes later.
  auto gem = [=](glm::vec2 p) {
    glm::vec2 q = p - glm::vec2(c, c);
    // A cut gem: a flat crown over a pointed pavilion.
    float crown = std::max(
        {q.y + r * 0.15f - r * 0.35f, -q.y - r * 0.5f, std::abs(q.x) - r + (-q.y - r * 0.15f) * 0.5f});
    // With y down, the sides meet in a point 0.75 r below the centre: 33 pixels for a size of 100,
    // where r is 44.
    float pavilion =
        std::max(-(q.y + r * 0.15f) + r * 0.35f - r * 0.35f, std::abs(q.x) * 0.9f + q.y - r * 0.75f);
    return std::min(crown, std::max(pavilion, -q.y - r * 0.2f));
  };
  return Paint("GuideDiamond", size, size,
               {{gem, glm::vec3(80, 170, 240)},
                {[=](glm::vec2 p) {
                   glm::vec2 q = p - glm::vec2(c, c);
                   // Adding 4 to the distance pulls the outline in by 4 pixels at any size; the
                   // second term keeps a middle strip a quarter of r to each side.
                   return std::max(gem(p) + 4, std::abs(q.x) - r * 0.25f);
                 },
                 glm::vec3(170, 225, 255)},
                {[=](glm::vec2 p) {
                   return Ellipse(p, {c - r * 0.45f, c - r * 0.25f}, {r * 0.12f, r * 0.07f});
                 },
                 kWhite, 0.8f}});
}
