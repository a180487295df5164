// A small stand-in scene for the automation driver and its tests, until the game's own scenes exist: an
// interface with a titled panel, a picture, a button bound to a registered operation, a scrollbar, a drag
// pad, a hidden child and a button that nothing answers, and a counter component whose fields cover every
// kind of value a script reads.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

class GameObject;
class Image;
struct PointerEvent;

// A record reached through a list field, the way the game's level data is.
struct FixturePair {
  std::string name;
  std::vector<int> PairList;
};

// Lives on the Canvas object. Its button adds one to `count`.
class FixtureCounter : public Component {
 public:
  static inline Ref<FixtureCounter> Instance;
  static inline int builds = 0;  // scenes built since launch (a static field)

  int count = 0;
  int frames = 0;  // Update calls
  float speed = 0.75f;
  double ratio = 0.1;
  bool ready = false;
  std::string label = "fixture";
  Color tint{1, 0.5f, 0.25f, 1};
  glm::vec2 offset{3, -4.5f};
  glm::vec3 position{1, 2, 3};
  std::vector<int> values{10, 20, 30};
  std::vector<FixturePair> pairs;
  Ref<GameObject> panel;
  Ref<Image> star;
  Ref<GameObject> missing;  // never set

  void Awake() override;
  void Update() override { ++frames; }

  // Adds one and logs the new count.
  void Increment();
  void Add(int amount);
  // Sets several fields at once (an operation with arguments of every kind).
  void Configure(int newCount, float newSpeed, bool newReady, std::string newLabel);
  int Doubled() const { return count * 2; }
  // Writes `text` to the log (a static operation).
  static void Announce(std::string text);
};

// Counts the drags it receives and how far they travelled, in canvas units.
class FixtureDragPad : public Component {
 public:
  int begins = 0, drags = 0, ends = 0;
  glm::vec2 travel{0};

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
};

// The scene, named "FixtureScene".
SceneDef FixtureScene();
