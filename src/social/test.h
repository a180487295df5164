// The doll's photograph: hides the interface panels, captures the drawn frame at its end, writes it as a
// PNG named after the local date and time into the game's private data folder (off the main thread),
// brings the panels back and, when asked, shares the picture with the game's invitation message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/services/share_sheet.h"

class Test : public Component {
 public:
  // The share routine looks for the picture this often...
  static constexpr double kShareStepSeconds = 0.05;
  // ...and gives up, with a log line, when it has not appeared after this long.
  static constexpr double kShareWaitSeconds = 5.0;
  static constexpr const char* kSubject = "Velvetine";
  static constexpr const char* kChooserTitle = "Select sharing app";
  static constexpr const char* kMimeType = "image/png";

  // Hidden while the screen is captured.
  std::vector<Ref<GameObject>> Panels;
  std::string ScreenshotName = "screenshot.png";
  // Full path of the last picture written; empty until the first.
  std::string screenShotPath;
  // Shown for kNoticeSeconds after a photograph taken without sharing has been saved (may be absent).
  Ref<GameObject> savedNotice;
  static constexpr double kNoticeSeconds = 2.5;

  // Hides every panel, then captures the screen at the end of this frame; shares the picture after when
  // WithShare.
  void Screenshot(bool WithShare);
  // Shares the last picture (screenShotPath) once its file exists.
  void TaptoShare();
  // Deletes every "*.png" file of the private data folder.
  void Clear_SavedScreenShots();
  // Sets screenShotPath to the data folder's ScreenshotName, deletes that file and writes a new capture
  // there at the end of the frame; shares nothing.
  void ShareScreenshotWithText();
  // Shares the file at `path` with `text` as its message (no link, no subject, an untitled chooser) once it
  // exists.
  void delayedShare(const std::string& path, const std::string& text);
  // The data folder's path with every "Android" removed, cut at the first "//", then "/" and folderName.
  static std::string GetDownloadFolder(const std::string& folderName);

  // The name of the last picture without its folder (for scripts and the inspector).
  std::string ScreenshotFileName() const;
  // Whether the last picture's file is there now.
  bool ScreenshotSaved() const;
  // How many PNG files the data folder holds now.
  int32_t SavedScreenshotCount() const;

  // The share request for a picture, as the share sheet gets it.
  static ShareRequest RequestFor(const std::string& path);
  // The file name a capture taken now gets: "dd-MM-yyyy_HH:mm:ss_" + ScreenshotName.
  std::string TimedName() const;

 private:
  // Hides the panels that are shown, remembering them; brings back only those.
  void HidePanels();
  void RestorePanels();
  Routine Capture(bool withShare);
  Routine CaptureTo(std::string path);
  Routine Share(std::string path, ShareRequest request);
  Routine Clear();
  Routine Notice();

  std::vector<Ref<GameObject>> hiddenByCapture_;
  RoutineHandle notice_;
};
