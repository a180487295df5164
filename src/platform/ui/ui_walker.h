// Walks the shown interface trees in drawing order, so that drawing and tapping agree on what is where and
// what is on top. Canvases go by sortingOrder (then tree order), objects within a canvas in tree order: a
// later child is drawn over an earlier one. Each element carries its laid-out rectangle, the turn and scale
// of it and its parents (Transform localScale and z rotation, around each one's pivot), and the clip of the
// scroll views it lies in.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.h"

class GameObject;

struct UiElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it belongs to
  Rect rect;                       // laid out, in canvas units, before turns and scales
  glm::mat3 toCanvas{1};           // a point of `rect` to where it is drawn on the canvas
  bool clipped = false;            // when true, only the part inside `clip` (drawn canvas units) shows
  Rect clip;
};

class UiWalker {
 public:
  // Shown, enabled canvases that no other canvas contains, in drawing order.
  static void Canvases(std::vector<Canvas*>& out);
  // Every object shown in the hierarchy under those canvases, in drawing order (canvas objects included).
  // `out` is cleared first; reuse it across frames to avoid allocations.
  static void Collect(std::vector<UiElement>& out);
  // Whether a drawn canvas point lies on the element: inside its rectangle as drawn and inside its clip.
  static bool Hit(const UiElement& e, glm::vec2 canvasPoint);
  // The rectangle that bounds the element as drawn (after turns and scales), in canvas units.
  static Rect DrawnBounds(const UiElement& e);
};
