// A typewriter label: prints its text into its own label one character at a time, once, and keeps it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

class TextAminiamtion : public Component {
 public:
  Ref<Text> uiText;
  std::string textEntered;
  std::vector<char> textEnteredSplit;
  std::vector<char> textToPrintSplit;
  float Speed = 0.05f;
  bool isPrint = false;
  bool isstart = false;

  void Start() override;
  // Starts printing when neither printing nor done.
  void Update() override;

 private:
  Routine Print();
};
