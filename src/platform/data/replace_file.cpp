/*
 * Writes the bytes to a sibling file, then renames it over the target. The rename is reached only
 * once write, optional sync and close have all succeeded. Any failure after the open removes the
 * sibling.
 */
#include "platform/data/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error,
                 ReplaceOptions options) {
  const std::string aside = path + ".part";
  const mode_t mode = options.ownerOnly ? 0600 : 0666;
  // O_TRUNC clears what an interrupted earlier run may have left under this name.
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    *error = "cannot create " + aside + ": " + std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && (!options.flush || ::fsync(fd) == 0);
  // Saved before the close, which can overwrite errno.
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    *error = "cannot write " + aside + ": " + std::strerror(failure);
    std::remove(aside.c_str());
    return false;
  }
  if (std::rename(aside.c_str(), path.c_str()) != 0) {
    *error = "cannot put " + aside + " in place of " + path + ": " + std::strerror(errno);
    std::remove(aside.c_str());
    return false;
  }
  return true;
}
