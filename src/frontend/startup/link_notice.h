// Opening an outside address from a control: when no browser or store takes it, a short notice says so
// on screen for a moment (the platform only reports it in the log).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class Text;

class LinkNotice : public Component {
 public:
  static inline Ref<LinkNotice> Instance;
  // Seconds the notice stays.
  static constexpr double kShowSeconds = 2.5;

  Ref<GameObject> Panel;  // the notice; hidden until shown
  Ref<Text> Message;

  void Awake() override { Instance = this; }
  // Shows `text` for kShowSeconds (a new notice replaces one still showing).
  void Show(const std::string& text);

  static void ResetToLaunchValues() { Instance = nullptr; }

 private:
  Routine HideLater();
  RoutineHandle hiding_;
};

// Hands `url` to the platform; when nothing opened it, shows the notice (when the scene has one).
void OpenLink(const std::string& url);
