/*
 * Holds a list of labelled calls and runs them on a click, catching exceptions per call so that
 * one failure is logged and the rest still run. An operation bound by name is checked against the
 * registry at binding time, then called through the registry at each click.
 */
#include "platform/ui/button.h"

#include <exception>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"

void Button::AddListener(std::function<void()> call, std::string label) {
  onClick.push_back({std::move(label), std::move(call)});
}

bool Button::BindOperation(Component* target, const std::string& operation, std::vector<Arg> args) {
  const TypeInfo* info = target ? Registry::Get().Find(target->Type()) : nullptr;
  bool found = false;
  // Climbs the base types, so an inherited operation can be bound too; info stays the target's own
  // type, which the label names.
  for (const TypeInfo* t = info; t && !found; t = t->Base()) found = t->operations.count(operation) > 0;
  if (!found) {
    Log::Write("Button '" + Name() + "': cannot bind " +
               (info ? info->name : std::string("an unregistered class")) + "." + operation +
               " (no such registered operation)");
    return false;
  }
  std::string label = info->name + "." + operation;
  Ref<Component> ref(target);
  onClick.push_back({label, [ref, info, operation, args = std::move(args), label] {
                       Node self;
                       self.kind = Node::Kind::Component;
                       self.component = &*ref;  // throws MissingReference once the target is gone
                       // A returned error text is logged here, while an exception passes on to the
                       // handler in Click.
                       std::string error = Registry::Get().Call(*info, self, operation, args);
                       if (!error.empty()) Log::Write("Button call " + label + ": " + error);
                     }});
  return true;
}

bool Button::Click() {
  if (!interactable || !IsEnabled() || !GetGameObject()->IsActiveInHierarchy()) return false;
  // A call may change the list (rebinding, or hiding this button): run the calls bound when the tap came.
  std::vector<BoundCall> calls = onClick;
  for (auto& c : calls) {
    if (!c.call) continue;
    try {
      c.call();
    } catch (const std::exception& e) {
      Log::Write("Button '" + Name() + "' call " + (c.label.empty() ? std::string("(listener)") : c.label) +
                 " failed: " + e.what());
    }
  }
  // True means the button accepted the tap, even if the list was empty or a call failed.
  return true;
}

REGISTER_TYPE(Button) {
  type.Field("interactable", &Button::interactable);
  type.Op("Click", &Button::Click);
}
