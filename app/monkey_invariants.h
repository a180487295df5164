// What the game must keep true whatever the player taps, checked after every frame of a monkey session:
// the wallets hold what the store holds, and an item becomes owned only when its price left a wallet, its
// videos were all watched, or it costs nothing.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class GameInvariants {
 public:
  // Empty while everything holds; else what broke.
  std::string Check();

 private:
  bool started_ = false;
  std::set<std::string> owned_;  // "<Word>_Item<i>" keys holding "0" after the last frame
  int64_t coins_ = 0, diamonds_ = 0;
};
