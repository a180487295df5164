/*
 * Presents share requests inside the game when the installed share sheet is the desktop one. Awake
 * hands the sheet a callback; each request then passes to Present, which keeps a copy in `shown`,
 * fills the texts and starts reading the picture. The controls work from that copy and not from
 * the widgets, and report their outcome in the status text.
 */
#include "social/share_panel.h"

#include <filesystem>

#include "platform/capture/private_files.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/services/desktop_share_sheet.h"
#include "platform/ui/sprite.h"

REGISTER_TYPE(SharePanel) {
  type.Field("panel", &SharePanel::panel);
  type.Field("picture", &SharePanel::picture);
  type.Field("title", &SharePanel::title);
  type.Field("message", &SharePanel::message);
  type.Field("subject", &SharePanel::subject);
  type.Field("status", &SharePanel::status);
  type.Property("SharedFile", &SharePanel::SharedFile);
  type.Property("SharedMimeType", &SharePanel::SharedMimeType);
  type.Op("CopyMessage", &SharePanel::CopyMessage);
  type.Op("OpenFolder", &SharePanel::OpenFolder);
  type.Op("Close", &SharePanel::Close);
}

namespace {
// Null both when there is no share sheet and when it is of another kind, so callers must test the
// result.
DesktopShareSheet* Sheet() {
  return dynamic_cast<DesktopShareSheet*>(ShareSheet::Find());
}
}  // namespace

void SharePanel::Awake() {
  if (DesktopShareSheet* sheet = Sheet()) {
    Ref<SharePanel> self = this;
    sheet->SetPresenter([self](const ShareRequest& request) {
      if (self) self->Present(request);
    });
  }
}

void SharePanel::OnDestroy() {
  if (DesktopShareSheet* sheet = Sheet()) sheet->SetPresenter(nullptr);
}

void SharePanel::Present(const ShareRequest& request) {
  shown = request;
  if (title) title->text = request.chooserTitle.empty() ? "Share with..." : request.chooserTitle;
  if (message) message->text = request.message;
  if (subject) subject->text = request.subject.empty() ? "" : "Subject: " + request.subject;
  if (status) status->text = std::filesystem::path(request.file).filename().string();
  // Emptied at once, so the previous request's picture is not seen beside the new text while the
  // file loads.
  if (picture) picture->sprite = nullptr;
  if (panel) panel->SetActive(true);
  // Stops a load still running for an earlier request, which could otherwise finish late and put
  // its picture on this one.
  StopAllCoroutines();
  StartCoroutine(LoadPicture(request.file));
}

Routine SharePanel::LoadPicture(std::string path) {
  PrivateFiles* files = PrivateFiles::Find();
  // Without private files the panel stays usable, with the file name as its status and no picture.
  if (!files) co_return;
  PendingPtr<PictureResult> loaded = files->LoadPicture(path);
  co_await Until(loaded);
  const PictureResult& r = loaded->Result();
  if (!r.ok) {
    Log::Write("Share: the picture cannot be shown: " + r.error);
    if (status) status->text = "The picture cannot be shown";
    co_return;
  }
  // Still the request it was read for (a newer one stops this routine).
  if (picture)
    picture->sprite = MakeSprite(std::filesystem::path(path).filename().string(), r.picture->width,
                                 r.picture->height, r.picture);
}

void SharePanel::CopyMessage() {
  DesktopShareSheet* sheet = Sheet();
  const bool ok = sheet && sheet->CopyText(shown.message);
  if (status) status->text = ok ? "Message copied" : "The message could not be copied";
}

void SharePanel::OpenFolder() {
  DesktopShareSheet* sheet = Sheet();
  std::string reason = "no share sheet";
  const std::string folder = DesktopShareSheet::FolderOf(shown.file, &reason);
  const bool ok = sheet && sheet->OpenFolderOf(shown.file);
  if (status) status->text = ok ? "Opened " + folder : "The folder could not be opened";
}

// Ends a pending load but leaves `shown` as it is, so SharedFile and SharedMimeType still describe
// the last request.
void SharePanel::Close() {
  StopAllCoroutines();
  if (panel) panel->SetActive(false);
}
