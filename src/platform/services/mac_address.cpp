/*
 * Lists the system's network interfaces through getifaddrs and formats the first usable hardware
 * address. Listing and choosing are separate, so the choice depends only on the list passed in.
 */
#include "platform/services/mac_address.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

std::optional<std::string> PickMacAddress(std::vector<NetworkInterfaceInfo> interfaces) {
  // Stable, so entries sharing an interface number keep their listed order.
  std::stable_sort(
      interfaces.begin(), interfaces.end(),
      [](const NetworkInterfaceInfo& a, const NetworkInterfaceInfo& b) { return a.index < b.index; });
  for (const NetworkInterfaceInfo& i : interfaces) {
    if (i.loopback || i.hardware.size() != 6) continue;
    if (std::all_of(i.hardware.begin(), i.hardware.end(), [](uint8_t b) { return b == 0; })) continue;
    // Six pairs and five colons make 17 characters, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", i.hardware[0], i.hardware[1],
                  i.hardware[2], i.hardware[3], i.hardware[4], i.hardware[5]);
    return std::string(text);
  }
  return std::nullopt;
}

std::vector<NetworkInterfaceInfo> SystemMacAddress::ListInterfaces() {
  std::vector<NetworkInterfaceInfo> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // Entries may have no address at all, and only AF_PACKET ones can be read as sockaddr_ll.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    NetworkInterfaceInfo info;
    info.name = a->ifa_name ? a->ifa_name : "";
    info.index = static_cast<unsigned>(link->sll_ifindex);
    info.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // The reported length is capped at the array's size so the copy stays inside it.
    const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
    info.hardware.assign(link->sll_addr, link->sll_addr + length);
    out.push_back(std::move(info));
  }
  freeifaddrs(list);
  return out;
}

std::optional<std::string> SystemMacAddress::GetMacAddress() const {
  return PickMacAddress(ListInterfaces());
}
