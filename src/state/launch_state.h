// Puts every static record and static instance of the game state back to its launch value, the way a
// fresh start of the game finds them (tests start each case from here).
#pragma once

// Every static instance and reset registered with the registry, then PlayerData, PlayerManagment,
// ArrayManager, CoinManager and DiamondManager back to launch values.
void ResetGameStateToLaunch();
