// The share sheet on the desktop, where no system sheet exists: each request goes, on the next frame, to a
// presenter (the game's share panel, which shows the picture, the message, the subject and the chooser
// title), and the panel's controls copy the message to the clipboard or open the folder holding the file
// in the system's file browser.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/share_sheet.h"

class DesktopShareSheet : public ShareSheet {
 public:
  using Presenter = std::function<void(const ShareRequest&)>;

  ~DesktopShareSheet() override;

  // Hands the request to the presenter on the next frame; without one, a log line says nothing can show it.
  void Share(const ShareRequest& request) override;
  // The panel that shows requests (empty: none).
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  // Puts `text` on the system clipboard (when a window runs); it is also kept as LastCopied. False with a
  // log line when the system refused it.
  bool CopyText(const std::string& text);
  const std::string& LastCopied() const { return lastCopied_; }
  // Opens the folder that holds `file` in the system's file browser. Only an absolute path to an existing
  // folder, without control characters and of bounded length, is handed on (as a file:// address, without
  // a shell); false with a log line otherwise.
  bool OpenFolderOf(const std::string& file);
  // The folder OpenFolderOf would open (for the panel to show), empty when it would refuse.
  static std::string FolderOf(const std::string& file, std::string* reason);

  // Tests and headless runs: folders are recorded instead of opened.
  void SetOpenFoldersForReal(bool real) { openForReal_ = real; }
  const std::string& LastOpenedFolder() const { return lastOpened_; }

 private:
  Presenter presenter_;
  std::string lastCopied_;
  std::string lastOpened_;
  bool openForReal_ = true;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
