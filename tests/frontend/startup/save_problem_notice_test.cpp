// The popup that tells the player progress cannot be saved: shown once, with the store's reason in lines
// that fit, and closed by its control; nothing while saving works.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontend/startup/save_problem_notice.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/save_notice_section.h"
#include "scenes/scene_parts.h"
#include "support/frontend_fixture.h"

namespace {

// A store whose saving fails when the test says so.
class FailingStore : public MemoryPreferences {
 public:
  // Read afresh at every SaveProblem call, so a test can make saving fail while the scene is
  // already running.
  std::string problem;
  std::string SaveProblem() const override { return problem; }
};

class SaveProblemNoticeTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // The store is swapped before the scene is built, so the notice asks this one from its first
    // frame.
    PlayerPrefs::Install(&store_);
    LoadScene([this] {
      DressUpParts parts;
      parts.canvas = GameObject::Create("Canvas");
      parts.canvas->AddComponent<Canvas>();
      parts.canvas->AddComponent<RectTransform>();
      parts.screens = GameObject::Create("Screens", parts.canvas);
      parts.screens->AddComponent<RectTransform>()->Stretch();
      BuildSaveNoticeSection(parts);
      popup_ = parts.screens->FindChild("SaveProblemPopup");
    });
  }
  void TearDown() override {
    // The base fixture's store goes back before its own teardown; store_ is destroyed with this
    // object, and PlayerPrefs would be left pointing at it.
    PlayerPrefs::Install(&prefs_);
    FrontendTest::TearDown();
  }

  FailingStore store_;
  GameObject* popup_ = nullptr;
};

TEST_F(SaveProblemNoticeTest, TellsThePlayerOnceWhyProgressCannotBeSaved) {
  ASSERT_NE(popup_, nullptr);
  Run(0.5);
  EXPECT_FALSE(popup_->IsActiveSelf()) << "nothing to tell while saving works";

  // The text is far longer than one line and contains a long path without spaces, so the notice
  // has to break it up.
  store_.problem =
      "Your progress cannot be saved: the save file /home/player/.local/share/velvetine/prefs.sqlite is "
      "read-only. Make it writable and your progress since then is saved.";
  // A single frame is enough, which means the store is asked while the game runs and not just at
  // start.
  Frame();
  ASSERT_TRUE(popup_->IsActiveSelf());
  GameObject* messageObject = popup_->FindChild("Card/Message");
  ASSERT_NE(messageObject, nullptr);
  Text* message = messageObject->GetComponent<Text>();
  ASSERT_NE(message, nullptr);
  // The reason has to survive the line breaking in one piece, with no break inside the word.
  EXPECT_NE(message->text.find("read-only"), std::string::npos);
  // Splitting at line breaks measures each line as the notice laid it out, in characters against
  // kLineWidth.
  std::istringstream lines(message->text);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), SaveProblemNotice::kLineWidth) << "'" << line << "' does not fit";

  GameObject* okObject = popup_->FindChild("Card/OkButton");
  ASSERT_NE(okObject, nullptr);
  Button* ok = okObject->GetComponent<Button>();
  ASSERT_NE(ok, nullptr);
  // Click must report success, so the popup closes through its own working control.
  ASSERT_TRUE(ok->Click());
  EXPECT_FALSE(popup_->IsActiveSelf());
  // The store still reports the problem during this second, so only the notice's memory of having
  // told the player keeps the popup closed.
  Run(1.0);
  EXPECT_FALSE(popup_->IsActiveSelf()) << "told once per run, not every frame";
}

}  // namespace
