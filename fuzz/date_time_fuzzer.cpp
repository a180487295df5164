// The en-US date and time reader: whatever it accepts it writes back the same way, and reads back again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<DateTime> parsed = DateTime::ParseUs(text);
  if (!parsed) return 0;
  const std::string written = parsed->FormatUs();
  const std::optional<DateTime> again = DateTime::ParseUs(written);
  if (!again || !(*again == *parsed)) __builtin_trap();
  if (parsed->Month() < 1 || parsed->Month() > 12 || parsed->Day() < 1 || parsed->Day() > 31)
    __builtin_trap();
  return 0;
}
