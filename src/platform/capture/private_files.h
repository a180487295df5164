// The game's private data folder and the file work done in it off the main thread: writing pictures as PNG,
// deleting files, reading pictures back. One worker does the work in the order it was asked for, so a
// later write to a path replaces an earlier one and a deletion asked after a write comes after it. Results
// come back on the main thread through the pending each call returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/pending.h"
#include "platform/render/picture.h"
#include "platform/services/services.h"
#include "platform/web/web.h"

struct FileResult {
  bool ok = false;
  std::string error;  // what went wrong when !ok
  int count = 0;      // files deleted, for RemoveMatching
};

class PrivateFiles {
 public:
  // Largest picture LoadPicture decodes, in each direction.
  static constexpr int kMaxPicturePixels = 4096;

  // `folder`: the game's data folder. Starts the worker.
  explicit PrivateFiles(std::string folder);
  // Finishes the work already asked for (a photograph is not lost at exit), then stops the worker; results
  // not yet handed back are dropped.
  ~PrivateFiles();
  PrivateFiles(const PrivateFiles&) = delete;
  PrivateFiles& operator=(const PrivateFiles&) = delete;

  const std::string& Folder() const { return folder_; }
  // Main thread: whether a file is at `path` now.
  static bool Exists(const std::string& path);
  // Main thread: the names (not paths) of the folder's plain files ending in `suffix`, sorted.
  std::vector<std::string> List(const std::string& suffix) const;

  // Writes `picture` as a PNG at `path`, replacing a file there.
  PendingPtr<FileResult> WritePng(std::shared_ptr<const Picture> picture, std::string path);
  // Deletes the file at `path`; ok also when there was none.
  PendingPtr<FileResult> Remove(std::string path);
  // Deletes every plain file of the folder whose name ends in `suffix` (".png"); `count` says how many.
  PendingPtr<FileResult> RemoveMatching(std::string suffix);
  // Reads a PNG or JPEG picture back.
  PendingPtr<PictureResult> LoadPicture(std::string path);
  // Work asked for and not yet handed back.
  int Waiting() const;
  // Any thread: waits, up to `seconds` of real time, until the worker has done everything asked of it
  // (its results then wait in the main-thread queue). False on timeout. Driven runs call it every frame,
  // so a script sees a file written in the frame after it was asked for, whatever the disk's speed.
  bool WaitIdle(double seconds) const;

  static PrivateFiles* Find() { return Services::Find<PrivateFiles>(); }
  // Installs `files` (not owned); nullptr removes it.
  static void Install(PrivateFiles* files) { Services::Install(files); }

 private:
  struct Worker;
  std::string folder_;
  std::shared_ptr<Worker> worker_;
};
