#include "platform/device/fake_device.h"

#include <cmath>

#include "platform/log/log.h"

FakeDevice::FakeDevice() {
  SetNow(DateTime::FromParts(2024, 1, 1, 12, 0, 0));
}

bool FakeDevice::OpenUrl(std::string_view url) {
  const std::string reason = CheckOpenableUrl(url);
  if (!reason.empty()) {
    Log::Write("Refused to open address: " + reason);
    return false;
  }
  openedUrls_.emplace_back(url);
  // Without a browser to show it, the log is where a run (or a driver script) sees the address.
  Log::Write("Opened address: " + std::string(url));
  return true;
}

int32_t FakeDevice::RandomRange(int32_t minInclusive, int32_t maxExclusive) {
  if (!forced_.empty()) {
    const int32_t value = forced_.front();
    forced_.pop_front();
    return value;
  }
  return random_.Int(minInclusive, maxExclusive);
}

float FakeDevice::RandomRange(float minInclusive, float maxInclusive) {
  return random_.Float(minInclusive, maxInclusive);
}

void FakeDevice::QueueRandom(const std::vector<int32_t>& values) {
  forced_.insert(forced_.end(), values.begin(), values.end());
}

DateTime FakeDevice::Now() const {
  return DateTime{nowSeconds_};
}

void FakeDevice::SetNow(DateTime now) {
  nowSeconds_ = now.seconds;
  nowFraction_ = 0;
}

void FakeDevice::AdvanceSeconds(double seconds) {
  // Whole and fractional parts are kept apart so that long runs of small steps lose no precision.
  if (!std::isfinite(seconds)) return;
  const double total = nowFraction_ + seconds;
  const double whole = std::floor(total);
  nowSeconds_ += static_cast<int64_t>(whole);
  nowFraction_ = total - whole;
}
