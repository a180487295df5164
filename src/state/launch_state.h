// Puts every static record and static instance of the game state back to its launch value, the way a
// fresh start of the game finds them (tests start each case from here).
#pragma once

// Every static instance and every reset registered with the registry (each class registers its own, next to
// its registration: type.Instance clears the instance, type.Reset runs the class's ResetToLaunchValues).
void ResetGameStateToLaunch();
