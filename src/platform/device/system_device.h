// The real device on a desktop system: interfaces for reachability, SDL for links and screen sleep, the
// local clock, and identity texts from the build's settings.
#pragma once

#include <string>

#include "platform/device/device.h"
#include "platform/device/random_source.h"
#include "platform/settings/settings.h"

struct SystemDeviceSettings {
  std::string appVersion = "1.0.0";
  std::string packageId = kDefaultPackageId;
};

class SystemDevice : public Device {
 public:
  // Seeds the random numbers from the system's entropy source.
  explicit SystemDevice(SystemDeviceSettings settings);

  // True when some interface other than loopback is up and running with an IPv4 or IPv6 address.
  bool IsReachable() const override;
  std::string AppVersion() const override { return settings_.appVersion; }
  std::string PackageId() const override { return settings_.packageId; }
  // Checks the address with CheckOpenableUrl, then hands it to SDL_OpenURL; false when refused or failed.
  bool OpenUrl(std::string_view url) override;
  // Stored for the SDL backend, which paces its frames by it.
  void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
  int TargetFrameRate() const override { return targetFrameRate_; }
  // Stored for the backend; also switches the screen saver off (or on) when SDL video is running.
  void SetNeverSleep(bool neverSleep) override;
  bool NeverSleep() const override { return neverSleep_; }
  int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override;
  float RandomRange(float minInclusive, float maxInclusive) override;
  void Seed(uint64_t seed) override { random_.Seed(seed); }
  // The local wall clock, to the second.
  DateTime Now() const override;

 private:
  SystemDeviceSettings settings_;
  int targetFrameRate_ = 60;
  bool neverSleep_ = false;
  RandomSource random_;
};
