/*
 * Answers the device questions from the operating system and SDL. Reachability is worked out
 * afresh from the interface list at each call, and the time from the system clock. Random draws
 * come from one generator, seeded at construction, so integer and real draws advance the same
 * sequence.
 */
#include "platform/device/system_device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <ctime>
#include <utility>

#include "platform/log/log.h"

SystemDevice::SystemDevice(SystemDeviceSettings settings)
    : settings_(std::move(settings)), random_(RandomSource::SystemSeed()) {}

bool SystemDevice::IsReachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (const ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
    // An interface can be listed without an address.
    if (!it->ifa_addr) continue;
    const int family = it->ifa_addr->sa_family;
    const unsigned flags = it->ifa_flags;
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  // The list belongs to the caller and is freed on this one path, which is why the loop ends
  // through its condition instead of returning.
  freeifaddrs(list);
  return reachable;
}

bool SystemDevice::OpenUrl(std::string_view url) {
  const std::string reason = CheckOpenableUrl(url);
  if (!reason.empty()) {
    Log::Write("Refused to open address: " + reason);
    return false;
  }
  // The copy supplies the terminating zero that a string_view does not promise.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Write("Could not open address " + std::string(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SystemDevice::SetNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (neverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

int32_t SystemDevice::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
  return random_.Int(minInclusive, maxExclusive);
}

float SystemDevice::RandomRange(float minInclusive, float maxInclusive) {
  return random_.Float(minInclusive, maxInclusive);
}

DateTime SystemDevice::Now() const {
  const std::time_t now = std::time(nullptr);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
}
