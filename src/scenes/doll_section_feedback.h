// What the player sees and hears when an item goes on the doll: a pop from the audio manager (under the
// sound setting) and a short sparkle around her. It watches the item holders rather than the controls, so
// every way of putting an item on (drawer, shop, trial, level reset) is covered the same way; items
// taken off make no sound.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;
class ParticleSystem;

class ItemOnFeedback : public Component {
 public:
  std::vector<Ref<GameObject>> holders;  // the category holders whose shown item is watched
  Ref<ParticleSystem> sparkle;
  std::string sound = "pop";
  int itemsOn = 0;  // how many times an item went on since the scene loaded

  void Start() override;
  void LateUpdate() override;

 private:
  // The item each holder shows (its child index, −1 for none or a hidden holder).
  std::vector<int> Shown() const;
  std::vector<int> last_;
};

// Puts the watcher and its sparkle on the doll (after her holders are built).
void AddItemOnFeedback(GameObject* world, GameObject* doll, const std::vector<GameObject*>& holders);
