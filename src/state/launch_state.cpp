/*
 * Returns the game state to launch by delegating to the registry.
 */
#include "state/launch_state.h"

#include "platform/engine/registry.h"

void ResetGameStateToLaunch() {
  Registry::Get().ResetToLaunch();
}
