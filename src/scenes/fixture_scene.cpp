/*
 * Registers two small components and a record type by name, then builds a scene that uses the
 * components. Pressing the plus button runs Increment on the counter attached to the canvas,
 * through an operation bound by name, while the drag pad keeps its own totals from the pointer
 * events it gets. The REGISTER_TYPE blocks give fields and operations the names they are reached
 * by, so a new one needs an entry there as well.
 */
#include "scenes/fixture_scene.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

// The newest counter to wake takes over Instance, so after a rebuild it refers to the counter of
// the latest scene.
void FixtureCounter::Awake() {
  Instance = this;
}

void FixtureCounter::Increment() {
  ++count;
  Log::Write("FixtureCounter: count is " + std::to_string(count));
}

// Unlike Increment this writes no log line, and a negative amount lowers the count.
void FixtureCounter::Add(int amount) {
  count += amount;
}

void FixtureCounter::Configure(int newCount, float newSpeed, bool newReady, std::string newLabel) {
  count = newCount;
  speed = newSpeed;
  ready = newReady;
  label = std::move(newLabel);
}

void FixtureCounter::Announce(std::string text) {
  Log::Write("FixtureCounter: " + text);
}

void FixtureDragPad::OnBeginDrag(const PointerEvent&) {
  ++begins;
}

// Sums signed steps, so travel is the net displacement and not the length of the path: 10 right
// and then 10 left gives 0.
void FixtureDragPad::OnDrag(const PointerEvent& e) {
  ++drags;
  travel += e.delta;
}

void FixtureDragPad::OnEndDrag(const PointerEvent&) {
  ++ends;
}

// The counter's `pairs` is a list of this type, so its members need names of their own to be read
// through that list.
REGISTER_TYPE(FixturePair) {
  type.Field("name", &FixturePair::name);
  type.Field("PairList", &FixturePair::PairList);
}

REGISTER_TYPE(FixtureCounter) {
  type.Instance("Instance", &FixtureCounter::Instance);
  type.Static("builds", &FixtureCounter::builds);
  type.Field("count", &FixtureCounter::count);
  type.Field("frames", &FixtureCounter::frames);
  type.Field("speed", &FixtureCounter::speed);
  type.Field("ratio", &FixtureCounter::ratio);
  type.Field("ready", &FixtureCounter::ready);
  type.Field("label", &FixtureCounter::label);
  type.Field("tint", &FixtureCounter::tint);
  type.Field("offset", &FixtureCounter::offset);
  type.Field("position", &FixtureCounter::position);
  type.Field("values", &FixtureCounter::values);
  type.Field("pairs", &FixtureCounter::pairs);
  type.Field("panel", &FixtureCounter::panel);
  type.Field("star", &FixtureCounter::star);
  type.Field("missing", &FixtureCounter::missing);
  // Worked out from count at each read and registered with a getter alone, so there is no second
  // value to keep in step.
  type.Property("Doubled", &FixtureCounter::Doubled);
  type.Op("Increment", &FixtureCounter::Increment);
  type.Op("Add", &FixtureCounter::Add);
  type.Op("Configure", &FixtureCounter::Configure);
  type.StaticOp("Announce", &FixtureCounter::Announce);
}

REGISTER_TYPE(FixtureDragPad) {
  type.Field("begins", &FixtureDragPad::begins);
  type.Field("drags", &FixtureDragPad::drags);
  type.Field("ends", &FixtureDragPad::ends);
  type.Field("travel", &FixtureDragPad::travel);
}

namespace {

GameObject* Panel(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Place(position, size);
  return obj;
}

Text* Label(const char* name, GameObject* parent, const char* text) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Stretch();
  Text* t = obj->AddComponent<Text>();
  t->text = text;
  return t;
}

void BuildFixtureScene() {
  // Static, so it goes on counting across rebuilds while the counter's other values start afresh
  // with the new component.
  ++FixtureCounter::builds;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
  canvas->AddComponent<Canvas>();
  auto* counter = canvas->AddComponent<FixtureCounter>();
  counter->pairs = {{"first", {1, 2, 3, 4}}, {"second", {5, 6}}};

  GameObject* panel = Panel("Panel", canvas, {0, 500}, {800, 600});
  panel->AddComponent<Image>()->sprite = MakeSprite("panel", 800, 600);
  Label("Title", panel, "Velvetine")->color = Color{0.2f, 0.1f, 0.3f, 1};
  GameObject* star = Panel("Star", panel, {0, -100}, {128, 128});
  auto* starImage = star->AddComponent<Image>();
  starImage->sprite = MakeSprite("star", 128, 128);
  starImage->color = Color{1, 0.75f, 0, 1};
  starImage->filled = true;
  starImage->SetFillAmount(0.5f);
  GameObject* hidden = Panel("Hidden", panel, {0, -250}, {400, 60});
  Label("Note", hidden, "Secret");
  hidden->SetActive(false);
  // A control that nothing answers yet.
  Panel("Unbound", panel, {0, 200}, {300, 100})->AddComponent<Button>();
  counter->panel = panel;
  counter->star = starImage;

  GameObject* button = Panel("PlusButton", canvas, {0, 0}, {300, 120});
  button->AddComponent<Image>()->sprite = MakeSprite("button", 300, 120);
  // The name must match the type.Op entry above. The target is the counter on the canvas, not the
  // button's own object.
  button->AddComponent<Button>()->BindOperation(counter, "Increment");
  Label("Label", button, "+1");

  GameObject* bar = Panel("Scrollbar", canvas, {450, 0}, {40, 800});
  bar->AddComponent<Image>();
  bar->AddComponent<Scrollbar>()->SetValue(0.25f);

  GameObject* pad = Panel("DragPad", canvas, {0, -600}, {600, 300});
  pad->AddComponent<Image>();
  pad->AddComponent<FixtureDragPad>();
}

}  // namespace

// Only pairs the name with the builder; no object is created until that function is called.
SceneDef FixtureScene() {
  return {"FixtureScene", BuildFixtureScene};
}
