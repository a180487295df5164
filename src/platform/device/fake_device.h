// The device of tests and of the headless automation driver: every answer is set by the caller, the clock
// moves only when told, and random draws are seeded (1 unless Seed is called) or forced.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/random_source.h"
#include "platform/settings/settings.h"

class FakeDevice : public Device {
 public:
  // The clock starts at 1/1/2024 12:00:00 PM; the network is reachable.
  FakeDevice();

  bool IsReachable() const override { return reachable_; }
  void SetReachable(bool reachable) { reachable_ = reachable; }
  std::string AppVersion() const override { return appVersion_; }
  void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
  std::string PackageId() const override { return packageId_; }
  void SetPackageId(std::string packageId) { packageId_ = std::move(packageId); }

  // Records the address when CheckOpenableUrl allows it; refused ones are logged as by the real device.
  bool OpenUrl(std::string_view url) override;
  // The addresses opened so far, oldest first.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
  int TargetFrameRate() const override { return targetFrameRate_; }
  void SetNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
  bool NeverSleep() const override { return neverSleep_; }

  // The next queued forced value when there is one (returned as given, even outside the range, and without
  // using up a draw of the generator); otherwise a seeded draw.
  int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) override;
  // Always a seeded draw: forced values apply to integer draws only.
  float RandomRange(float minInclusive, float maxInclusive) override;
  // Restarts the generator; queued forced values stay queued.
  void Seed(uint64_t seed) override { random_.Seed(seed); }
  // Appends values that the next integer draws return, in order.
  void QueueRandom(const std::vector<int32_t>& values);
  // Forced values not used yet.
  size_t QueuedRandomCount() const { return forced_.size(); }

  // The virtual clock, whole seconds (fractions of AdvanceSeconds accumulate).
  DateTime Now() const override;
  // Sets the clock to exactly `now`, dropping any fraction.
  void SetNow(DateTime now);
  // Moves the clock by `seconds` (negative moves it back).
  void AdvanceSeconds(double seconds);
  // The engine's frame: the clock runs on with virtual time.
  void PumpFrame(double unscaledSeconds) override { AdvanceSeconds(unscaledSeconds); }

 private:
  bool reachable_ = true;
  std::string appVersion_ = "1.0.0";
  std::string packageId_ = kDefaultPackageId;
  std::vector<std::string> openedUrls_;
  int targetFrameRate_ = 0;
  bool neverSleep_ = false;
  RandomSource random_{1};
  std::deque<int32_t> forced_;
  int64_t nowSeconds_ = 0;
  double nowFraction_ = 0;  // in [0, 1)
};
