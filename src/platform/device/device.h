// Device and system services the game asks for: reachability, identity, links, frame rate, randomness, time.
// Reached through Device::Current(), one of the services set (platform/services/services.h): the launch
// installs the system device, or a FakeDevice for headless runs; tests install a FakeDevice.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/date_time.h"
#include "platform/services/services.h"

class Device {
 public:
  virtual ~Device() = default;

  // Whether any network is reachable (no request is made).
  virtual bool IsReachable() const = 0;
  // The application's version text and package identifier (settings).
  virtual std::string AppVersion() const = 0;
  virtual std::string PackageId() const = 0;
  // Hands an http or https address to the system's handler, without a shell; refuses (with a log line and
  // false) any other scheme, control characters, a leading '-', or an overlong address.
  virtual bool OpenUrl(std::string_view url) = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual int TargetFrameRate() const = 0;
  // true keeps the screen awake while the game runs.
  virtual void SetNeverSleep(bool neverSleep) = 0;
  virtual bool NeverSleep() const = 0;
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) = 0;
  // A uniform real in [minInclusive, maxInclusive].
  virtual float RandomRange(float minInclusive, float maxInclusive) = 0;
  virtual void Seed(uint64_t seed) = 0;
  // The local date and time.
  virtual DateTime Now() const = 0;

  // Called by the engine once per frame with the frame's real time: a fake device's clock runs on with it;
  // the system's keeps its own.
  virtual void PumpFrame(double unscaledSeconds) {}

  // The installed device (see platform/services/services.h); MissingService when there is none.
  static Device& Current() { return Services::Get<Device>(); }
  // Installs `device` (not owned); nullptr removes it.
  static void Install(Device* device) { Services::Install(device); }
};

// Checks an address the way OpenUrl must before handing it on; the reason when refused, empty when allowed.
std::string CheckOpenableUrl(std::string_view url);
