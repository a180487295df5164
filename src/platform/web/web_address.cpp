/*
 * Cuts an address down to its lower-case scheme and host, and offers small tests on hosts and raw
 * text. SplitWebAddress narrows views of the input step by step and copies only the two parts it
 * returns.
 */
#include "platform/web/web_address.h"

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

}  // namespace

std::optional<WebAddress> SplitWebAddress(std::string_view url) {
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  const std::string_view scheme = url.substr(0, sep);
  for (char c : scheme) {
    if (!IsSchemeChar(c)) return std::nullopt;
  }
  std::string_view authority = url.substr(sep + 3);
  // Cut at the path first, so an '@' or ':' further on cannot be mistaken for part of the host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:80" the bracket closes at 4, so three characters are taken: "::1".
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return WebAddress{LowerCopy(scheme), LowerCopy(host)};
}

bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

bool HasControlOrSpace(std::string_view url) {
  for (char c : url) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return true;
  }
  return false;
}
