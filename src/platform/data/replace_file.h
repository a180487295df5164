// Replacing a file whole: the bytes go to a file beside it (its name + ".part"), are flushed to the disk,
// and that file is renamed over the old one, so a reader, or the next launch after a crash, finds either
// the old file or the new one, never a part of it. Safe on worker threads.
#pragma once

#include <string>
#include <string_view>

enum class FileAccess { Shared, OwnerOnly };

// False with the reason in `error` when the file cannot be written or put in place; the ".part" file is
// then removed and the old file is left as it was. The folder must exist. `OwnerOnly` files are made
// readable and writable by this user alone.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error,
                 FileAccess access = FileAccess::Shared);
