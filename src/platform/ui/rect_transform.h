// Rectangle layout of interface objects, with anchors: a child's rectangle follows its parent's by the
// anchors (fractions of the parent) and its own offsets. Layout units, y up, origin at the canvas centre.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};  // the pivot's offset from the anchors' reference point
  glm::vec2 sizeDelta{100, 100};     // size beyond what the anchors span

  // Size of the rectangle (what the anchors span of the parent plus sizeDelta).
  glm::vec2 Size() const;
  // The rectangle in the parent's space (relative to the parent's pivot), and on the canvas.
  Rect LocalRect() const;
  Rect WorldRect() const;
  // The parent's rectangle transform, or nullptr at the canvas root.
  RectTransform* ParentRect() const;

  // Stretches to fill the parent exactly.
  void Stretch();
  // Fixed size at a position relative to the parent's centre.
  void Place(glm::vec2 position, glm::vec2 size);
};

class GameObject;

// The root of an interface tree: the size of the design surface in layout units.
class Canvas : public Component {
 public:
  glm::vec2 size{1080, 1920};
  int sortingOrder = 0;  // higher draws later (on top)

  Canvas() { all_.push_back(this); }
  ~Canvas() override { std::erase(all_, this); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // Every canvas there is, shown or hidden, in the order they were made: laying a rectangle out looks for
  // the canvas of each parent here rather than among that parent's components (the root canvas's object
  // also carries the game's managers, dozens of components a search would test one by one).
  static const std::vector<Canvas*>& All() { return all_; }
  // The first canvas on `obj` that is not being destroyed, or nullptr.
  static const Canvas* On(const GameObject* obj);

  // Every canvas that is shown in the hierarchy and enabled, in the order they were shown, so the interface
  // finds its canvases each frame without walking the whole scene (the world under the doll is most of
  // it). The engine's OnEnable and OnDisable keep it, at every launch as during one.
  static const std::vector<Canvas*>& Shown() { return shown_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Canvas*> shown_;
  static inline std::vector<Canvas*> all_;
};

// The canvas rectangle of `rt` laid out inside a parent rectangle (both in canvas units).
Rect LayoutRect(const RectTransform& rt, const Rect& parent);
// The rectangle an object is laid out in: a root canvas's size centred on the origin, its RectTransform's
// rectangle, or (without one) its parent's rectangle. Empty for nullptr.
Rect UiRectOf(const GameObject* obj);
// The pivot (fractions of its rectangle) an object scales and turns around; an object without a
// RectTransform takes its parent's, a root canvas its centre.
glm::vec2 UiPivotOf(const GameObject* obj);
