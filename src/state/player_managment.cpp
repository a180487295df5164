/*
 * Resets and registers the two run-wide flags; the same reset serves as the launch hook and as an
 * operation callable by name.
 */
#include "state/player_managment.h"

#include "platform/engine/registry.h"

void PlayerManagment::ResetToLaunchValues() {
  IsArrayManager = false;
  IsScrolllerp = false;
}

REGISTER_TYPE(PlayerManagment) {
  type.Reset(&PlayerManagment::ResetToLaunchValues);
  type.Static("IsArrayManager", &PlayerManagment::IsArrayManager);
  type.Static("IsScrolllerp", &PlayerManagment::IsScrolllerp);
  type.StaticOp("ResetToLaunchValues", &PlayerManagment::ResetToLaunchValues);
}
