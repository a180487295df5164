// Choosing the device's MAC address among the system's network interfaces.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/services/mac_address.h"

namespace {

// Checks how one MAC address is chosen from a list of network interfaces, first on hand-made lists
// and then on the machine's own. Loopback interfaces are passed over, as are addresses that are
// all zero, absent or not six bytes long. Of the rest the lowest interface number wins, whatever
// the order of the list.
TEST(MacAddress, TheFirstRealInterfaceByNumberGivesTheAddress) {
  const NetworkInterfaceInfo lo{"lo", 1, true, {0, 0, 0, 0, 0, 0}};
  // The address is a usable one, so only the loopback flag can rule this out.
  const NetworkInterfaceInfo loWithAddress{"lo", 1, true, {1, 2, 3, 4, 5, 6}};
  const NetworkInterfaceInfo dummy{"dummy0", 2, false, {0, 0, 0, 0, 0, 0}};
  const NetworkInterfaceInfo tunnel{"tun0", 3, false, {}};
  // Twenty non-zero bytes, so only the length rules this out.
  const NetworkInterfaceInfo infiniband{"ib0", 4, false, std::vector<uint8_t>(20, 0xab)};
  const NetworkInterfaceInfo wifi{"wlan0", 7, false, {0x3c, 0x22, 0xfb, 0x0a, 0x11, 0x7e}};
  const NetworkInterfaceInfo wired{"eth0", 5, false, {0x02, 0x42, 0xac, 0x11, 0x00, 0x02}};
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceInfo> interfaces;
    std::optional<std::string> wanted;
  };
  const Case cases[] = {
      {"no interfaces", {}, std::nullopt},
      {"only the loopback, even with an address", {lo, loWithAddress}, std::nullopt},
      {"zero, missing and long addresses are no MAC", {lo, dummy, tunnel, infiniband}, std::nullopt},
      {"listed out of order: the lower number wins", {lo, wifi, wired}, "02:42:AC:11:00:02"},
      {"upper-case hex pairs", {wifi}, "3C:22:FB:0A:11:7E"},
  };
  for (const Case& c : cases) EXPECT_EQ(PickMacAddress(c.interfaces), c.wanted) << c.what;
}

TEST(MacAddress, TheSystemAnswerIsAnAddressOrNone) {
  const std::optional<std::string> mac = SystemMacAddress().GetMacAddress();
  // A machine may have no suitable interface, so no answer is accepted and the form is checked
  // only when there is one.
  if (mac) {
    EXPECT_TRUE(std::regex_match(*mac, std::regex("([0-9A-F]{2}:){5}[0-9A-F]{2}"))) << *mac;
  }
  EXPECT_EQ(mac, PickMacAddress(SystemMacAddress::ListInterfaces()));
}

}  // namespace
