// The system's share sheet: hands a message and a file to an application the player picks. On a phone the
// system shows it; on this machine DesktopShareSheet shows the game's own share panel instead.
#pragma once

#include "platform/services/services.h"

#include <string>

struct ShareRequest {
  std::string message;
  std::string file;  // path of the file to share
  std::string link;
  std::string subject;
  std::string mimeType;
  bool showChooser = false;  // always ask which application, even when one was picked before
  std::string chooserTitle;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Main thread: shows the sheet for `request`; what the player does with it is the sheet's own business.
  virtual void Share(const ShareRequest& request) = 0;

  static ShareSheet* Find() { return Services::Find<ShareSheet>(); }
  // Installs `sheet` (not owned); nullptr removes it.
  static void Install(ShareSheet* sheet) { Services::Install(sheet); }
};
