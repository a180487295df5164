#include "state/launch_state.h"

#include "platform/engine/registry.h"

#include "state/array_manager.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/player_data.h"
#include "state/player_managment.h"

void ResetGameStateToLaunch() {
  Registry::Get().ResetToLaunch();
  PlayerData::ResetToLaunchValues();
  PlayerManagment::ResetToLaunchValues();
  ArrayManager::ResetToLaunchValues();
  CoinManager::ResetToLaunchValues();
  DiamondManager::ResetToLaunchValues();
}
