// Tells the player, once per run, that progress cannot be saved and why (a read-only save file, another
// program holding it locked, a full disk). The store keeps the changes and goes on trying; the notice only
// makes sure the player is not left believing every coin is kept.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;
class Text;

class SaveProblemNotice : public Component {
 public:
  Ref<GameObject> Panel;  // the popup, hidden until there is something to tell
  Ref<Text> Message;      // receives the store's reason

  // Hides the popup (its OK control).
  void Close();
  // Whether the popup was shown this run.
  bool Told() const { return told_; }

  // The store's reason, broken into lines that fit the popup.
  static std::string Wrap(const std::string& text, size_t width);
  static constexpr size_t kLineWidth = 34;

  void Update() override;

 private:
  bool told_ = false;
};
