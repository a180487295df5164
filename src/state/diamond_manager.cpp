/*
 * Registers the diamond wallet under its text names; both change operations store and announce
 * through the Wallet template, while Reset only reloads the balance from the store.
 */
#include "state/diamond_manager.h"

#include "platform/engine/registry.h"

REGISTER_TYPE(DiamondManager) {
  type.Reset(&DiamondManager::ResetToLaunchValues);
  type.Instance("Instance", &DiamondManager::Instance);
  type.Field("initialDiamond", &DiamondManager::initialDiamond);
  type.Field("_diamond", &DiamondManager::_diamond);
  type.Property("Diamond", &DiamondManager::Diamond);
  type.Op("AddDiamond", &DiamondManager::AddDiamond);
  type.Op("RemoveDiamond", &DiamondManager::RemoveDiamond);
  type.Op("Reset", &DiamondManager::Reset);
}
