/*
 * Takes photographs of the screen, stores them as PNG files and passes them to the share sheet.
 * Screenshot hides the panels and starts Capture, which reads the finished frame, restores the
 * panels, writes the file and then either shares it or shows the saved notice.
 * ShareScreenshotWithText is a plainer path with a fixed file name. Both record their target in
 * `screenShotPath`, which TaptoShare and the file queries read later. Waiting for frames, files
 * and time happens in coroutines, so the public calls return before the work is done.
 */
#include "social/test.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/capture/private_files.h"
#include "platform/capture/screen_capture.h"
#include "platform/device/device.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/stored_keys.h"

REGISTER_TYPE(Test) {
  type.Field("Panels", &Test::Panels);
  type.Field("ScreenshotName", &Test::ScreenshotName);
  type.Field("screenShotPath", &Test::screenShotPath);
  type.Field("savedNotice", &Test::savedNotice);
  type.Property("ScreenshotFileName", &Test::ScreenshotFileName);
  type.Property("ScreenshotSaved", &Test::ScreenshotSaved);
  type.Property("SavedScreenshotCount", &Test::SavedScreenshotCount);
  type.Op("Screenshot", &Test::Screenshot);
  type.Op("TaptoShare", &Test::TaptoShare);
  type.Op("Clear_SavedScreenShots", &Test::Clear_SavedScreenShots);
  type.Op("ShareScreenshotWithText", &Test::ShareScreenshotWithText);
  type.Op("delayedShare", &Test::delayedShare);
  type.StaticOp("GetDownloadFolder", &Test::GetDownloadFolder);
}

namespace {

// Empty when there are no private files.
std::string DataFolder() {
  PrivateFiles* files = PrivateFiles::Find();
  return files ? files->Folder() : std::string();
}

}  // namespace

// Two digits for each part and four for the year make 19 characters with the separators, which
// fits the 32-byte buffer.
std::string Test::TimedName() const {
  const DateTime now = Device::Current().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d_%02d:%02d:%02d", now.Day(), now.Month(), now.Year(),
                now.Hour(), now.Minute(), now.Second());
  return std::string(stamp) + "_" + ScreenshotName;
}

ShareRequest Test::RequestFor(const std::string& path) {
  ShareRequest request;
  request.message = Keys::ShareMessage().Get();
  request.file = path;
  request.subject = kSubject;
  request.mimeType = kMimeType;
  request.showChooser = true;
  request.chooserTitle = kChooserTitle;
  return request;
}

void Test::HidePanels() {
  for (const Ref<GameObject>& panel : Panels)
    if (panel && panel->IsActiveSelf()) {
      panel->SetActive(false);
      hiddenByCapture_.push_back(panel);
    }
}

void Test::RestorePanels() {
  // A panel that was hidden before the photograph (a closed popup) stays hidden.
  std::vector<Ref<GameObject>> hidden;
  // Takes the list over and leaves the member empty, so a second call restores nothing twice.
  hidden.swap(hiddenByCapture_);
  for (const Ref<GameObject>& panel : hidden)
    if (panel) panel->SetActive(true);
}

void Test::Screenshot(bool WithShare) {
  // The notice of an earlier photograph is no part of the next one.
  if (savedNotice && savedNotice->IsActiveSelf()) {
    // The old timer goes together with the notice; left running, it could hide a later notice too
    // early.
    StopCoroutine(notice_);
    savedNotice->SetActive(false);
  }
  HidePanels();
  // The capture waits for this frame to be drawn without the panels; should it not start (this object is
  // hidden), the panels come back at once.
  if (!StartCoroutine(Capture(WithShare)).IsRunning()) RestorePanels();
}

Routine Test::Capture(bool withShare) {
  // Reading has to wait until the frame is drawn; before that the picture would not yet show the
  // panels gone.
  co_await EndOfFrame();
  // Stands as the logged reason when no screen capture exists and ReadFrame never gets to set its
  // own.
  std::string error = "this run cannot capture the screen";
  ScreenCapture* capture = ScreenCapture::Find();
  std::shared_ptr<Picture> picture = capture ? capture->ReadFrame(&error) : nullptr;
  // The picture is in memory: the interface comes back for the next frame, whatever the file does.
  RestorePanels();
  PrivateFiles* files = PrivateFiles::Find();
  if (!picture || !files) {
    Log::Write("Screenshot not taken: " + (picture ? std::string("this run has no data folder") : error));
    co_return;
  }
  // Recorded before the file is written, so TaptoShare can already be called and will wait for the
  // file to appear.
  screenShotPath = files->Folder() + "/" + TimedName();
  // A local copy, since another photograph may change `screenShotPath` while this write is
  // awaited.
  const std::string path = screenShotPath;
  PendingPtr<FileResult> written = files->WritePng(picture, path);
  co_await Until(written);
  if (!written->Result().ok) {
    Log::Write("Screenshot not written: " + written->Result().error);
    co_return;
  }
  Log::Write("Screenshot saved: " + std::filesystem::path(path).filename().string());
  if (withShare)
    StartCoroutine(Share(path, RequestFor(path)));
  else if (savedNotice) {
    StopCoroutine(notice_);  // a second photograph keeps the notice up for its full time
    notice_ = StartCoroutine(Notice());
  }
}

Routine Test::Notice() {
  savedNotice->SetActive(true);
  co_await Wait(kNoticeSeconds);
  // Checked again because the notice object may have been destroyed during the wait.
  if (savedNotice) savedNotice->SetActive(false);
}

void Test::TaptoShare() {
  StartCoroutine(Share(screenShotPath, RequestFor(screenShotPath)));
}

void Test::delayedShare(const std::string& path, const std::string& text) {
  // The subject and chooser title keep their defaults; SharePanel shows "Share with..." for an
  // empty title.
  ShareRequest request;
  request.message = text;
  request.file = path;
  request.mimeType = kMimeType;
  request.showChooser = true;
  StartCoroutine(Share(path, request));
}

// Both arguments are copies because the routine outlives its caller. An empty path ends at once
// instead of using up the whole wait.
Routine Test::Share(std::string path, ShareRequest request) {
  if (path.empty()) {
    Log::Write("Share: no photograph has been taken yet; nothing to share");
    co_return;
  }
  double waited = 0;
  // Polls for the file, as the write may still be running: steps of 0.05 seconds up to 5 seconds
  // make about 100 waits. A file already there is shared without any wait.
  while (!PrivateFiles::Exists(path)) {
    if (waited >= kShareWaitSeconds) {
      Log::Write("Share: " + path + " did not appear within " + std::to_string(int(kShareWaitSeconds)) +
                 " seconds; nothing shared");
      co_return;
    }
    co_await Wait(kShareStepSeconds);
    waited += kShareStepSeconds;
  }
  ShareSheet* sheet = ShareSheet::Find();
  if (!sheet) {
    Log::Write("Share: this run has no share sheet; " + path + " was not shared");
    co_return;
  }
  sheet->Share(request);
}

void Test::Clear_SavedScreenShots() {
  StartCoroutine(Clear());
}

Routine Test::Clear() {
  PrivateFiles* files = PrivateFiles::Find();
  if (!files) co_return;
  PendingPtr<FileResult> cleared = files->RemoveMatching(".png");
  co_await Until(cleared);
  const FileResult& r = cleared->Result();
  // The count is logged on failure as well, followed by the error. `screenShotPath` is left alone,
  // so it may name a deleted file afterwards.
  Log::Write("Screenshots cleared: " + std::to_string(r.count) + " file(s)" + (r.ok ? "" : "; " + r.error));
}

void Test::ShareScreenshotWithText() {
  PrivateFiles* files = PrivateFiles::Find();
  if (!files) {
    Log::Write("Screenshot not taken: this run has no data folder");
    return;
  }
  screenShotPath = files->Folder() + "/" + ScreenshotName;
  // The name is the same each time, so the old file goes first; otherwise ScreenshotSaved could
  // report the earlier picture as the new one.
  files->Remove(screenShotPath);
  StartCoroutine(CaptureTo(screenShotPath));
}

// Unlike Capture, this leaves the panels as they are, so those on screen appear in the picture.
Routine Test::CaptureTo(std::string path) {
  co_await EndOfFrame();
  std::string error = "this run cannot capture the screen";
  ScreenCapture* capture = ScreenCapture::Find();
  std::shared_ptr<Picture> picture = capture ? capture->ReadFrame(&error) : nullptr;
  PrivateFiles* files = PrivateFiles::Find();
  if (!picture || !files) {
    Log::Write("Screenshot not taken: " + error);
    co_return;
  }
  PendingPtr<FileResult> written = files->WritePng(picture, path);
  co_await Until(written);
  if (!written->Result().ok) Log::Write("Screenshot not written: " + written->Result().error);
}

std::string Test::GetDownloadFolder(const std::string& folderName) {
  std::string path = DataFolder();
  // Removing the word can leave two slashes side by side, and the next line cuts there:
  // "/data/Android/app" becomes "/data//app", then "/data", and folder "Pictures" gives
  // "/data/Pictures". A path without the word or a double slash is kept whole.
  for (size_t at; (at = path.find("Android")) != std::string::npos;) path.erase(at, 7);
  if (size_t cut = path.find("//"); cut != std::string::npos) path.resize(cut);
  return path + "/" + folderName;
}

std::string Test::ScreenshotFileName() const {
  return std::filesystem::path(screenShotPath).filename().string();
}

bool Test::ScreenshotSaved() const {
  return PrivateFiles::Exists(screenShotPath);
}

// Lists the folder on every call, so the number follows captures and clearing; without private
// files it is 0.
int32_t Test::SavedScreenshotCount() const {
  PrivateFiles* files = PrivateFiles::Find();
  return files ? static_cast<int32_t>(files->List(".png").size()) : 0;
}
