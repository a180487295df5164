// The gate in front of the system's link handler, which starts another program with the address as its
// argument: only plain web addresses may pass.
#include <string>

#include "platform/device/device.h"
#include "platform/web/web_address.h"

namespace {
constexpr size_t kMaxOpenableLength = 2048;
}

std::string CheckOpenableUrl(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxOpenableLength) {
    return "the address is longer than " + std::to_string(kMaxOpenableLength) + " characters";
  }
  if (url.front() == '-') return "the address starts with '-'";
  if (HasControlOrSpace(url)) return "the address holds a space or a control character";
  const std::optional<WebAddress> parts = SplitWebAddress(url);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https")) {
    return "only http:// and https:// addresses are opened";
  }
  if (parts->host.empty()) return "the address has no host";
  return {};
}
