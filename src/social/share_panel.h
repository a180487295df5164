// The game's own share panel, standing in for the system share sheet on the desktop: it shows the
// picture, the message, the subject and the chooser title of a share request, and its controls copy the
// message to the clipboard, open the folder holding the picture, or close it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SharePanel : public Component {
 public:
  // Sits on a holder that stays shown; `panel` is the sheet itself, shown while a request is on it.
  Ref<GameObject> panel;
  Ref<Image> picture;
  Ref<Text> title, message, subject, status;

  // The request on the panel now.
  ShareRequest shown;
  std::string SharedFile() const { return shown.file; }
  std::string SharedMimeType() const { return shown.mimeType; }

  // Becomes the desktop share sheet's presenter.
  void Awake() override;
  void OnDestroy() override;

  // Shows `request`; the picture is read from its file off the main thread.
  void Present(const ShareRequest& request);
  void CopyMessage();
  void OpenFolder();
  void Close();

 private:
  Routine LoadPicture(std::string path);
};
