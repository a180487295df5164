// The social part of the dress-up scene. Its screens come last among parts.screens, so the diagnostic log
// viewer lies over everything.
#include "scenes/social_section.h"

#include "frontend/startup/menu_widgets.h"
#include "frontend/startup/ui_menu_handler.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/log_viewer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "social/firebase_notification.h"
#include "social/log_viewer_gate.h"
#include "social/share_panel.h"
#include "social/social_icons.h"
#include "social/test.h"

namespace {

// The viewer: a dark page of log lines with its paging and close controls.
LogViewer* BuildLogViewer(DressUpParts& parts) {
  GameObject* panel = MakeScreen("LogViewer", parts.screens, Color::FromBytes(24, 12, 22));
  auto* viewer = panel->AddComponent<LogViewer>();
  MakeLabel("Title", panel, "Diagnostic log", {-200, 880}, {620, 90}, 52, MenuColors::Petal(), true);
  viewer->position = MakeLabel("Position", panel, "", {-200, 815}, {620, 50}, 30, MenuColors::Lilac());
  Text* lines = MakeLabel("Lines", panel, "", {0, -20}, {1030, 1560}, 30, Color::FromBytes(240, 232, 238));
  lines->alignment = Text::Align::BottomLeft;
  viewer->lines = lines;
  MakeButton("CloseButton", panel, "X", {460, 860}, {110, 110}, MenuColors::Rose(), Color::White(), 52)
      ->BindOperation(viewer, "Close");
  MakeButton("OlderButton", panel, "Older", {-260, -870}, {360, 120}, MenuColors::Lilac())
      ->BindOperation(viewer, "Older");
  MakeButton("NewerButton", panel, "Newer", {260, -870}, {360, 120}, MenuColors::Lilac())
      ->BindOperation(viewer, "Newer");
  viewer->panel = panel;
  viewer->allowed = LogViewerAllowed;
  panel->SetActive(false);
  return viewer;
}

// The opening gesture: five quick taps on the settings panel's version label.
void BindVersionGesture(LogViewer* viewer, UIMenuHandler* menu) {
  Text* version = menu ? menu->Versiontxt.get() : nullptr;
  if (!version) {
    Log::Write("Social: the settings panel has no version label; the log viewer has no gesture");
    return;
  }
  version->raycastTarget = true;
  GameObject* label = version->GetGameObject();
  Button* button = label->GetComponent<Button>();
  if (!button) button = label->AddComponent<Button>();
  button->BindOperation(viewer, "GestureTap");
}

// A round control with a painted picture.
Button* IconButton(const std::string& name, GameObject* parent, glm::vec2 at, SocialGlyph glyph) {
  Button* button = MakeButton(name, parent, "", at, {150, 150}, Color::White());
  Image* face = button->GetGameObject()->GetComponent<Image>();
  face->sprite = SocialIcon(glyph);
  return button;
}

// The share sheet's stand-in: a card with the picture, the message, the subject and its three controls.
void BuildSharePanel(DressUpParts& parts) {
  GameObject* holder = MakeNode("SharePanel", parts.screens, {0, 0}, {1080, 1920});
  holder->GetComponent<RectTransform>()->Stretch();
  auto* share = holder->AddComponent<SharePanel>();
  GameObject* sheet = MakeScreen("Sheet", holder, MenuColors::Shade());
  GameObject* card = MakeBox("Card", sheet, {0, 0}, {960, 1700}, MenuColors::Cream(), 60)->GetGameObject();
  share->title = MakeLabel("Title", card, "", {0, 770}, {860, 90}, 56, MenuColors::Plum(), true);
  MakeBox("Frame", card, {0, 245}, {500, 870}, MenuColors::Petal(), 24);
  Image* picture = MakeBox("Picture", card, {0, 245}, {470, 836}, Color::White(), 0);
  picture->preserveAspect = true;
  share->picture = picture;
  share->subject = MakeLabel("Subject", card, "", {0, -245}, {860, 60}, 40, MenuColors::Plum(), true);
  share->message = MakeLabel("Message", card, "", {0, -380}, {860, 200}, 34, MenuColors::Plum());
  share->status = MakeLabel("Status", card, "", {0, -515}, {860, 60}, 30, MenuColors::Lilac());
  MakeButton("CopyButton", card, "Copy message", {-225, -640}, {420, 120}, MenuColors::Rose(), Color::White(),
             44)
      ->BindOperation(share, "CopyMessage");
  MakeButton("FolderButton", card, "Open folder", {225, -640}, {420, 120}, MenuColors::Lilac(),
             Color::White(), 44)
      ->BindOperation(share, "OpenFolder");
  MakeButton("CloseButton", card, "X", {400, 770}, {110, 110}, MenuColors::Plum(), Color::White(), 52)
      ->BindOperation(share, "Close");
  share->panel = sheet;
  sheet->SetActive(false);
}

// The photograph: the play panel's Capture control saves one, its share control saves one and shares it;
// every other part of the play panel is hidden while the screen is captured, so only the doll is in it.
void BuildPhotograph(DressUpParts& parts) {
  GameObject* playPanel = parts.drawer.playPanel;
  if (!playPanel) {
    Log::Write("Social: the scene has no play panel; the photograph has no controls");
    return;
  }
  auto* test = GameObject::Create("Test")->AddComponent<Test>();
  for (int i = 0; i < playPanel->ChildCount(); ++i) test->Panels.push_back(playPanel->Child(i));

  // The shop shows Capture while the doll wears a complete look; the share control goes with it, in the
  // right-hand column under the level's controls (clear of her and of them).
  GameObject* capture = parts.shop.capture;
  Button* captureButton = capture ? capture->GetComponent<Button>() : nullptr;
  if (captureButton) {
    std::erase_if(captureButton->onClick,
                  [](const Button::BoundCall& c) { return c.label == "Capture.Tapped"; });
  } else {
    Log::Write("Social: the play panel has no Capture control; the photograph brings its own");
    captureButton = IconButton("Capture", playPanel, {440, 720}, SocialGlyph::Camera);
    test->Panels.push_back(captureButton->GetGameObject());
  }
  captureButton->BindOperation(test, "Screenshot", {Arg::Bool(false)});
  IconButton("ShareButton", captureButton->GetGameObject(), {70, -420}, SocialGlyph::Share)
      ->BindOperation(test, "Screenshot", {Arg::Bool(true)});

  // Over the play panel once the picture is saved: what happened, and a way to share it after all.
  GameObject* notice = MakeNode("PhotoSaved", parts.screens, {0, 380}, {760, 150});
  MakeBox("Back", notice, {0, 0}, {760, 150}, MenuColors::Cream(), 75);
  MakeLabel("Label", notice, "Photo saved!", {-120, 0}, {440, 100}, 48, MenuColors::Plum(), true);
  MakeButton("ShareButton", notice, "Share", {230, 0}, {240, 110}, MenuColors::Rose(), Color::White(), 44)
      ->BindOperation(test, "TaptoShare");
  notice->SetActive(false);
  test->savedNotice = notice;
}

}  // namespace

void BuildSocialSection(DressUpParts& parts) {
  GameObject::Create("FirebaseNotification")->AddComponent<FirebaseNotification>();
  if (!parts.screens) {
    Log::Write("Social: the scene has no screens root; building without the log viewer");
    return;
  }
  BuildPhotograph(parts);
  BuildSharePanel(parts);
  BindVersionGesture(BuildLogViewer(parts), parts.frontEnd.menu);
}
