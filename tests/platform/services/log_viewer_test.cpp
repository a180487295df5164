// The diagnostic log viewer: its gate, its opening gesture and the page of log lines it shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/log_viewer.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// Drives a log viewer built by hand in a scene: a panel that carries the viewer and two child
// texts, one for the lines and one for the position. The tests write to the shared log, open the
// viewer by taps or directly, advance frames and read back the text it shows. The gate is a
// callback that reads `allowed`, which starts false, so a test must set it before the viewer can
// open.
class LogViewerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene([this] {
      GameObject* panel = GameObject::Create("LogViewer");
      viewer = panel->AddComponent<LogViewer>();
      viewer->panel = panel;
      viewer->lines = GameObject::Create("Lines", panel)->AddComponent<Text>();
      viewer->position = GameObject::Create("Position", panel)->AddComponent<Text>();
      viewer->allowed = [this] { return allowed; };
      // The viewer sits on the very panel it shows, so it starts inactive and must take taps in
      // that state.
      panel->SetActive(false);
    });
    Frame();
  }

  std::string LastShownLine() const {
    const std::string& page = viewer->lines->text;
    // With a single line there is no newline: rfind gives npos, adding 1 wraps to 0, and the whole
    // text is returned.
    return page.substr(page.rfind('\n') + 1);
  }

  LogViewer* viewer = nullptr;
  bool allowed = false;
};

TEST_F(LogViewerTest, FiveQuickTapsOpenItOnlyWhereTheGateAllows) {
  for (int i = 0; i < 5; ++i) viewer->GestureTap();
  EXPECT_FALSE(viewer->IsOpen());
  EXPECT_TRUE(LogContains("Log viewer: this device may not open it"));

  allowed = true;
  // Taps further apart than the gesture's window never add up to five.
  for (int i = 0; i < 8; ++i) {
    viewer->GestureTap();
    // At this pace five taps span 2.4 seconds.
    Run(0.6);
  }
  EXPECT_FALSE(viewer->IsOpen());
  // Lets the earlier taps expire, so the next four count from zero and only the fifth opens the
  // viewer.
  Run(LogViewer::kGestureSeconds + 0.1);
  for (int i = 0; i < 4; ++i) viewer->GestureTap();
  EXPECT_FALSE(viewer->IsOpen());
  viewer->GestureTap();
  EXPECT_TRUE(viewer->IsOpen());
  viewer->Close();
  EXPECT_FALSE(viewer->IsOpen());
}

TEST_F(LogViewerTest, ShowsTheNewestPageFollowsNewLinesAndPagesBack) {
  allowed = true;
  for (int i = 0; i < 100; ++i) Log::Write("line " + std::to_string(i));
  viewer->Open();
  EXPECT_EQ(viewer->ShownLines(), LogViewer::kPageLines);
  EXPECT_EQ(LastShownLine(), "line 99");

  Log::Write("a line written while it is open");
  Frame();
  EXPECT_EQ(LastShownLine(), "a line written while it is open");

  viewer->Older();
  EXPECT_EQ(LastShownLine(), "line 60");
  Log::Write("not followed on an older page");
  Frame();
  EXPECT_EQ(LastShownLine(), "line 60");
  viewer->Newer();
  EXPECT_EQ(LastShownLine(), "not followed on an older page");
  viewer->Newer();  // already the newest
  EXPECT_EQ(LastShownLine(), "not followed on an older page");
  EXPECT_NE(viewer->position->text.find(" of " + std::to_string(Log::NextSequence())), std::string::npos)
      << viewer->position->text;
}

TEST_F(LogViewerTest, EachLogLineTakesOneRowOfThePage) {
  allowed = true;
  Log::Write("tab\there");
  Log::Write(std::string(300, 'x'));
  viewer->Open();
  const std::string& page = viewer->lines->text;
  EXPECT_NE(page.find("tab here"), std::string::npos);
  // The three bytes are one ellipsis in UTF-8, added after kLineChars characters of the line and
  // not counted among them.
  const std::string cut = std::string(LogViewer::kLineChars, 'x') + "\xE2\x80\xA6";
  EXPECT_EQ(LastShownLine(), cut);
}

}  // namespace
