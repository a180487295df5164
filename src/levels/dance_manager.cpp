/*
 * Plays the doll's dances in rotation from two lists that must run in parallel: animationClip
 * names the dance, and Clip at the same index gives the time to wait before she idles again.
 */
#include "levels/dance_manager.h"

#include "levels/doll_placement.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"

void DanceManager::ChangeDance() {
  if (animationClip.empty()) return;
  // With three dances the index runs 0, 1, 2, and 3 wraps to 0.
  if (CurrentAnim < 0 || static_cast<size_t>(CurrentAnim) >= animationClip.size()) CurrentAnim = 0;
  if (animatorController) animatorController->Play(animationClip[static_cast<size_t>(CurrentAnim)]);
  if (GetGameObject()->IsActiveInHierarchy()) StartCoroutine(ResetPosition(CurrentAnim));
  ++CurrentAnim;
}

Routine DanceManager::ResetPosition(int32_t index) {
  const size_t k = static_cast<size_t>(index);
  if (index < 0 || k >= Clip.size() || !Clip[k]) {
    Log::Write("DanceManager: dance " + std::to_string(index) + " has no clip");
    co_return;
  }
  co_await Wait(Clip[k]->length);
  GameObject* doll = Doll.get();
  // Looked up after the wait, since the doll may be gone by then.
  if (!doll) co_return;
  if (auto* animator = doll->GetComponent<Animator>()) animator->Play("Idle_Pose");
  PlaceDoll(doll->GetTransform(), kPlayDollPosition, kPlayDollAngles);
}

// Clip is not registered, so it must be filled separately.
REGISTER_TYPE(DanceManager) {
  type.Field("Doll", &DanceManager::Doll);
  type.Field("animatorController", &DanceManager::animatorController);
  type.Field("animationClip", &DanceManager::animationClip);
  type.Field("CurrentAnim", &DanceManager::CurrentAnim);
  type.Op("ChangeDance", &DanceManager::ChangeDance);
}
