/*
 * Keeps one set of item arrays reachable through `Instance` across scene loads. The first
 * component to wake claims the role and raises a flag in PlayerManagment; later ones see it and
 * return.
 */
#include "state/array_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "state/player_managment.h"

void ArrayManager::Awake() {
  if (PlayerManagment::IsArrayManager) return;
  Instance = this;
  DontDestroyOnLoad(GetGameObject());
  PlayerManagment::IsArrayManager = true;
}

void ArrayManager::ResetToLaunchValues() {
  // The flag must be lowered as well for a new launch, or Awake returns early and `Instance` stays
  // null.
  Instance = nullptr;
}

REGISTER_TYPE(ArrayManager) {
  type.Reset(&ArrayManager::ResetToLaunchValues);
  type.Instance("Instance", &ArrayManager::Instance);
  type.Field("dressArray", &ArrayManager::dressArray);
  type.Field("topArray", &ArrayManager::topArray);
  type.Field("bottomArray", &ArrayManager::bottomArray);
  type.Field("hairArray", &ArrayManager::hairArray);
  type.Field("shoesArray", &ArrayManager::shoesArray);
  type.Field("eyeArray", &ArrayManager::eyeArray);
  type.Field("bgArray", &ArrayManager::bgArray);
}
