/*
 * Passes share requests to a presenter through the main-thread queue, and gives that presenter's
 * controls a clipboard copy and a folder opener. A folder goes through FolderOf's checks before
 * its path is encoded and handed to SDL. The last copied text and the last accepted folder are
 * remembered even when SDL then refuses them.
 */
#include "platform/services/desktop_share_sheet.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kMaxPathLength = 4096;

// A path as a file:// address: everything but unreserved characters and '/' percent-encoded, so the
// opener sees one plain address whatever the folder is called.
std::string FileAddress(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high and low halves of the byte pick the two digits: a space, 0x20, becomes %20. The
      // byte is unsigned, so UTF-8 bytes above 0x7f still index within kHex.
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}
}  // namespace

DesktopShareSheet::~DesktopShareSheet() {
  *alive_ = false;
}

void DesktopShareSheet::Share(const ShareRequest& request) {
  // The closure owns a share of the flag, so it can still read it after the sheet is destroyed and
  // return before touching `this`. The presenter is looked up when the closure runs, so one set
  // after Share still gets the request.
  MainThreadQueue::Post([this, alive = alive_, request] {
    if (!*alive) return;
    if (!presenter_) {
      Log::Write("Share: no share panel in this scene; " + request.file + " was not shared");
      return;
    }
    presenter_(request);
  });
}

bool DesktopShareSheet::CopyText(const std::string& text) {
  lastCopied_ = text;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // no window: the copy stays with the game
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Write(std::string("Share: the clipboard refused the message: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string DesktopShareSheet::FolderOf(const std::string& file, std::string* reason) {
  if (file.empty() || file.size() > kMaxPathLength) {
    *reason = "the path is empty or too long";
    return {};
  }
  for (unsigned char c : file)
    if (c < 0x20 || c == 0x7f) {
      *reason = "the path holds a control character";
      return {};
    }
  const fs::path path(file);
  if (!path.is_absolute()) {
    *reason = "the path is not absolute";
    return {};
  }
  // With an error code, a failed lookup makes is_directory return false instead of throwing.
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!fs::is_directory(folder, ec)) {
    *reason = "there is no folder " + folder.string();
    return {};
  }
  return folder.string();
}

bool DesktopShareSheet::OpenFolderOf(const std::string& file) {
  std::string reason;
  const std::string folder = FolderOf(file, &reason);
  if (folder.empty()) {
    Log::Write("Share: the picture's folder is not opened: " + reason);
    return false;
  }
  lastOpened_ = folder;
  if (!openForReal_) return true;
  if (SDL_OpenURL(FileAddress(folder).c_str()) != 0) {
    Log::Write("Share: the system cannot open " + folder + ": " + SDL_GetError());
    return false;
  }
  return true;
}
