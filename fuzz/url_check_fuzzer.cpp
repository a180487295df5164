// The address checks in front of the system's link handler and of the web client: an address that passes
// is a plain http(s) address with a host, no space or control character, no leading '-', and bounded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/device/device.h"
#include "platform/web/curl_fetch.h"
#include "platform/web/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  if (CheckOpenableUrl(url).empty()) {
    const std::optional<WebAddress> parts = SplitWebAddress(url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty())
      __builtin_trap();
    if (url.front() == '-' || HasControlOrSpace(url) || url.size() > 2048) __builtin_trap();
  }
  WebOptions options;  // the game's own: no plain http at all
  if (CheckFetchAddress(url, options).empty()) {
    const std::optional<WebAddress> parts = SplitWebAddress(url);
    if (!parts || parts->scheme != "https" || parts->host.empty() || HasControlOrSpace(url)) __builtin_trap();
  }
  return 0;
}
