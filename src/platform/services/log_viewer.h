// The in-game diagnostic log viewer: a panel with the game's recent log lines (the log's in-memory ring),
// newest at the bottom, paged with Older / Newer and following new lines while it shows the newest. It opens
// with a gesture, five quick taps (on a control the scene chooses), and only when the scene's gate says
// this device may see it; a refusal is one log line and nothing on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class LogViewer : public Component {
 public:
  static constexpr int kGestureTaps = 5;
  // The taps of the gesture must all fall within this many seconds (real time).
  static constexpr double kGestureSeconds = 2.0;
  static constexpr int kPageLines = 40;
  // Longer lines are cut, so every shown line takes one row of the panel.
  static constexpr size_t kLineChars = 62;

  Ref<GameObject> panel;  // shown while the viewer is open
  Ref<Text> lines;        // the page of log lines
  Ref<Text> position;     // "lines A-B of N"
  // Whether this device may open the viewer; absent: never.
  std::function<bool()> allowed;

  // One tap of the opening gesture; the fifth within kGestureSeconds opens the viewer.
  void GestureTap();
  // Opens the viewer at the newest lines when the gate allows it.
  void Open();
  void Close();
  // Pages back to older lines, or on to newer ones (the newest page follows new lines again).
  void Older();
  void Newer();
  bool IsOpen() const;
  // Lines on the page shown now.
  int32_t ShownLines() const { return shownLines_; }

  void Update() override;

 private:
  void Refresh();

  std::vector<double> taps_;
  int64_t linesBack_ = 0;  // how many lines the page's last line lies before the newest
  uint64_t shownSequence_ = 0;
  int32_t shownLines_ = 0;
};
