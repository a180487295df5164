#include "state/diamond_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "state/saturating.h"

void DiamondManager::Awake() {
  if (Instance && Instance.get() != this) {
    Engine::Get().DestroyImmediate(GetGameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(GetGameObject());
}

void DiamondManager::Reset() {
  _diamond = Keys::Diamonds(initialDiamond).Get();
}

void DiamondManager::AddDiamond(int32_t amount) {
  _diamond = SaturatingAdd(_diamond, amount);
  Store();
}

void DiamondManager::RemoveDiamond(int32_t amount) {
  _diamond = SaturatingSub(_diamond, amount);
  Store();
}

void DiamondManager::Store() {
  Keys::Diamonds(initialDiamond).Set(_diamond);
  DiamondUpdated.Raise(_diamond);
}

void DiamondManager::ResetToLaunchValues() {
  Instance = nullptr;
  DiamondUpdated.Clear();
}

REGISTER_TYPE(DiamondManager) {
  type.Instance("Instance", &DiamondManager::Instance);
  type.Field("initialDiamond", &DiamondManager::initialDiamond);
  type.Field("_diamond", &DiamondManager::_diamond);
  type.Property("Diamond", &DiamondManager::Diamond);
  type.Op("AddDiamond", &DiamondManager::AddDiamond);
  type.Op("RemoveDiamond", &DiamondManager::RemoveDiamond);
  type.Op("Reset", &DiamondManager::Reset);
}
