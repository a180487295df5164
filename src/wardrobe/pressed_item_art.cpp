#include "wardrobe/pressed_item_art.h"

#include "art/doll_art_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

void PressedItemArt::Update() {
  // Drawn in the last frame: uploaded.
  if (GameObject* warm = warm_.get()) Engine::Get().DestroyImmediate(warm);
  const Button* pressed = EventSystem::PressedButton();
  if (pressed == pressed_) {
    Warm();
    return;
  }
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
      Warm();
      return;
    }
}

void PressedItemArt::Warm() {
  if (held_ < 0 || warmed_) return;
  const Target& t = targets[static_cast<size_t>(held_)];
  if (!heldFrom_->HasItemArt(t.category, t.index)) return;
  warmed_ = true;
  MeshPtr mesh = heldFrom_->ItemMesh(t.category, t.index);
  if (!mesh) return;
  // Tiny and far beyond any camera's far plane: uploaded, nothing drawn.
  GameObject* warm = GameObject::Create("Warm " + mesh->name);
  warm->GetTransform()->localPosition = glm::vec3(0, -1000, 0);
  warm->GetTransform()->localScale = glm::vec3(0.001f);
  warm->AddComponent<MeshRenderer>()->mesh = std::move(mesh);
  warm_ = warm;
}

void PressedItemArt::Release() {
  warmed_ = false;
  if (held_ < 0) return;
  const Target& t = targets[static_cast<size_t>(held_)];
  held_ = -1;
  heldFrom_->LetGo(t.category, t.index);
}

void PressedItemArt::OnDisable() {
  if (GameObject* warm = warm_.get()) Engine::Get().DestroyImmediate(warm);
  Release();
  pressed_ = nullptr;
}

REGISTER_TYPE(PressedItemArt) {}
