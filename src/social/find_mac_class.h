// The device's MAC address for the diagnostics gate, from the platform's address source.
#pragma once

#include <string>

class FindMACClass {
 public:
  // Given when the device reports no address.
  static constexpr const char* kNoAddress = "No find MACAddress";

  // The device's MAC address as text, or kNoAddress.
  static std::string GetMACAddress();
};
