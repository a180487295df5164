/*
 * Plays a sound and a sparkle burst when a wardrobe holder starts showing a different item. Start
 * takes the baseline, so what is already worn then stays silent; LateUpdate compares a fresh
 * snapshot with the last one. AddItemOnFeedback attaches this to the doll and makes the burst.
 */
#include "scenes/doll_section_feedback.h"

#include "frontend/audio/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"

// One entry per holder, in holder order: its first active child, or -1 if the holder is gone,
// hidden or has nothing on.
std::vector<int> ItemOnFeedback::Shown() const {
  std::vector<int> shown;
  shown.reserve(holders.size());
  for (const Ref<GameObject>& holder : holders) {
    int index = -1;
    if (GameObject* h = holder.get(); h && h->IsActiveInHierarchy())
      for (int i = 0; i < h->ChildCount() && index < 0; ++i)
        if (h->Child(i)->IsActiveSelf()) index = i;
    shown.push_back(index);
  }
  return shown;
}

void ItemOnFeedback::Start() {
  last_ = Shown();
}

void ItemOnFeedback::LateUpdate() {
  std::vector<int> now = Shown();
  bool wentOn = false;
  for (size_t i = 0; i < now.size() && i < last_.size(); ++i)
    if (now[i] >= 0 && now[i] != last_[i]) wentOn = true;
  // Saved before the early return so removals are remembered: 3, -1, 3 fires again on the last
  // step.
  last_ = std::move(now);
  if (!wentOn) return;
  ++itemsOn;
  if (AudioManager::Inst) AudioManager::Inst->S_Play(sound);
  if (sparkle) {
    sparkle->GetGameObject()->SetActive(true);
    sparkle->Play();
  }
}

void AddItemOnFeedback(GameObject* world, GameObject* doll, const std::vector<GameObject*>& holders) {
  if (!doll) return;
  auto* feedback = doll->AddComponent<ItemOnFeedback>();
  for (GameObject* h : holders)
    if (h) feedback->holders.emplace_back(h);
  // A small, quick burst around her middle, a little in front of her (the world is where the renderer
  // looks for effects).
  GameObject* obj = GameObject::Create("ItemSparkle", world);
  // Read once, so the doll must already be placed; the burst does not follow her later.
  obj->GetTransform()->localPosition = doll->GetTransform()->localPosition + glm::vec3(0, 1.05f, 0.3f);
  auto* particles = obj->AddComponent<ParticleSystem>();
  particles->kind = ParticleSystem::Kind::Sparkles;
  particles->count = 40;
  particles->duration = 1.0f;
  particles->palette = {Color::FromBytes(255, 244, 200), Color::FromBytes(255, 214, 102), Color::White()};
  feedback->sparkle = particles;
}

REGISTER_TYPE(ItemOnFeedback) {
  type.Field("sparkle", &ItemOnFeedback::sparkle);
  type.Field("sound", &ItemOnFeedback::sound);
  type.Field("itemsOn", &ItemOnFeedback::itemsOn);
}
