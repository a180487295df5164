// The device's hardware (MAC) address, as the game's diagnostics gate asks for it. On a phone a native
// class answers; on this machine SystemMacAddress reads the system's network interfaces.
#pragma once

#include "platform/services/services.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MacAddressSource {
 public:
  virtual ~MacAddressSource() = default;
  // The address as six colon-separated upper-case hex pairs ("3C:22:FB:0A:11:7E"); nullopt when the device
  // has none to give.
  virtual std::optional<std::string> GetMacAddress() const = 0;

  // The installed source, or nullptr when this run has none.
  static MacAddressSource* Find() { return Services::Find<MacAddressSource>(); }
  // Installs `source` (not owned); nullptr removes it.
  static void Install(MacAddressSource* source) { Services::Install(source); }
};

// One network interface as the system lists it.
struct NetworkInterfaceInfo {
  std::string name;
  unsigned index = 0;  // the system's interface number
  bool loopback = false;
  std::vector<uint8_t> hardware;  // the link-layer address, empty when it has none
};

// The address of the first interface, by interface number, that is not the loopback and has a six-byte
// hardware address other than all zeros; nullopt when there is none.
std::optional<std::string> PickMacAddress(std::vector<NetworkInterfaceInfo> interfaces);

// Reads the interfaces of this machine at each call (they come and go with adapters).
class SystemMacAddress : public MacAddressSource {
 public:
  std::optional<std::string> GetMacAddress() const override;
  // Every interface the system lists with a link-layer address.
  static std::vector<NetworkInterfaceInfo> ListInterfaces();
};

// A source that always gives the same answer (tests, and runs that must not depend on the machine).
class FixedMacAddress : public MacAddressSource {
 public:
  explicit FixedMacAddress(std::optional<std::string> address) : address_(std::move(address)) {}
  std::optional<std::string> GetMacAddress() const override { return address_; }

 private:
  std::optional<std::string> address_;
};
