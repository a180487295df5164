#include "wardrobe/pressed_item_art.h"

#include "art/doll_art_cache.h"
#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

void PressedItemArt::Update() {
  const Button* pressed = EventSystem::PressedButton();
  if (pressed == pressed_) return;
  pressed_ = pressed;
  // The tap, if any, has already put the item on (the event system runs before every Update), so the
  // item's own hold takes over from this one.
  Release();
  if (!pressed) return;
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].button.get() == pressed) {
      held_ = static_cast<int>(i);
      heldFrom_ = &DollArtCache::Shared();
      heldFrom_->HoldSoon(targets[i].category, targets[i].index);
      return;
    }
}

void PressedItemArt::Release() {
  if (held_ < 0) return;
  const Target& t = targets[static_cast<size_t>(held_)];
  held_ = -1;
  heldFrom_->LetGo(t.category, t.index);
}

void PressedItemArt::OnDisable() {
  Release();
  pressed_ = nullptr;
}

REGISTER_TYPE(PressedItemArt) {}
