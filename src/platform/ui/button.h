// A control that runs its bound calls when tapped, while it is enabled (interactable) and shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

class Button : public Component {
 public:
  struct BoundCall {
    std::string label;  // "Class.Operation" for the inspector
    std::function<void()> call;
  };

  bool interactable = true;
  std::vector<BoundCall> onClick;

  void AddListener(std::function<void()> call, std::string label = "");
  void RemoveAllListeners() { onClick.clear(); }
  // Binds a registered operation of `target` by name; false (and a log line) when it has no such operation.
  bool BindOperation(Component* target, const std::string& operation, std::vector<Arg> args = {});
  // The tap: runs every bound call in order when interactable and shown; true when it ran.
  bool Click();
};
