// Replacing a file whole: the bytes go to a file beside it (its name + ".part"), are flushed to the disk,
// and that file is renamed over the old one, so a reader, or the next launch after a crash, finds either
// the old file or the new one, never a part of it. Safe on worker threads.
#pragma once

#include <string>
#include <string_view>

struct ReplaceOptions {
  // Readable and writable by this user alone.
  bool ownerOnly = false;
  // Flushed to the disk before the rename (a few milliseconds): without it, a crash soon after can leave
  // an empty file under the name. Only a cache that checks what it reads, and can make a file again,
  // goes without.
  bool flush = true;
};

// False with the reason in `error` when the file cannot be written or put in place; the ".part" file is
// then removed and the old file is left as it was. The folder must exist.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error,
                 ReplaceOptions options = {});
