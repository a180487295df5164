// Splits a web address into the parts the checks of the web client and of link opening look at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct WebAddress {
  std::string scheme;  // lower case, without "://"
  std::string host;    // lower case, without user info, port or IPv6 brackets; may be empty
};

// The scheme and host of "scheme://[user@]host[:port][/path][?query][#fragment]"; nothing without "://"
// or when the scheme is not made of letters, digits, '+', '-', '.'.
std::optional<WebAddress> SplitWebAddress(std::string_view url);
// Whether the host names this machine: 127.0.0.1, ::1 or localhost.
bool IsLoopbackHost(std::string_view host);
// Whether the text holds a control character, a space or DEL (never valid unescaped in an address).
bool HasControlOrSpace(std::string_view url);
