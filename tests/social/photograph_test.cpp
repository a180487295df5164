// The photograph (Test): panels hidden for the captured frame only, the file written off the main thread
// under its date-time name, sharing with a bounded wait, clearing, and the download folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/capture/private_files.h"
#include "platform/capture/screen_capture.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/services/share_sheet.h"
#include "platform/web/picture_decoder.h"
#include "social/test.h"
#include "support/game_state_fixture.h"

namespace fs = std::filesystem;

namespace {

// Keeps a copy of each request in the order it came, so a test can tell no share from one share
// and read every field of it. Nothing leaves the process.
class RecordingShareSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { requests.push_back(request); }
  std::vector<ShareRequest> requests;
};

// Captures what the panels look like at the moment of the capture.
class WatchingCapture : public ScreenCapture {
 public:
  // The watched panel's state is noted before the frame is read, so each call adds one entry. The
  // picture itself comes from `flat`, and with `watched` still null nothing is recorded.
  std::shared_ptr<Picture> ReadFrame(std::string* error) override {
    if (watched) shownAtCapture.push_back(watched->IsActiveSelf());
    return flat.ReadFrame(error);
  }
  FlatScreenCapture flat;
  GameObject* watched = nullptr;
  std::vector<bool> shownAtCapture;
};

class PhotographTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer of the test's own.
    // After the call `pattern` holds the name of the folder really made, different for each test.
    std::string pattern = (fs::temp_directory_path() / "velvetine-photo-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    files_ = std::make_unique<PrivateFiles>(dir_);
    PrivateFiles::Install(files_.get());
    ShareSheet::Install(&sheet_);
    ScreenCapture::Install(&capture_);
    Input::SetScreenSize({90, 160});
    // The photograph's name is built from this clock: 5:35:07 PM on 17 December gives
    // 17-12-2024_17:35:07_screenshot.png, day first and in 24 hours.
    Dev().SetNow(*DateTime::ParseUs("12/17/2024 5:35:07 PM"));
    LoadScene([this] {
      panel_ = GameObject::Create("Panel");
      closedPopup_ = GameObject::Create("ClosedPopup");
      // Starts hidden although it is listed in `Panels`. That tells restoring the earlier state
      // apart from simply switching every panel on.
      closedPopup_->SetActive(false);
      test_ = GameObject::Create("Test")->AddComponent<::Test>();
      test_->Panels = {panel_, closedPopup_};
    });
    capture_.watched = panel_;
    Frame();
  }
  void TearDown() override {
    // The base goes first, while the services installed in SetUp are still in place. The installed
    // pointers are raw, so each is taken out before `files_` is destroyed, and the folder is
    // removed last.
    GameStateTest::TearDown();
    ScreenCapture::Install(nullptr);
    ShareSheet::Install(nullptr);
    PrivateFiles::Install(nullptr);
    files_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Frames until `done` holds, for work done on the file worker (about five seconds of real time at most).
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Checked once more because the last Frame of the loop may be the one that made it true.
    return done();
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The PNG at `path`, decoded.
  static PictureResult ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePicture(bytes, 4096);
  }

  std::string dir_;
  std::unique_ptr<PrivateFiles> files_;
  RecordingShareSheet sheet_;
  WatchingCapture capture_;
  GameObject* panel_ = nullptr;
  GameObject* closedPopup_ = nullptr;
  ::Test* test_ = nullptr;
};

TEST_F(PhotographTest, APhotographHidesThePanelsForItsFrameAndIsSavedUnderTheDateAndTime) {
  test_->Screenshot(false);
  EXPECT_FALSE(panel_->IsActiveSelf()) << "hidden before the frame is drawn";
  Frame();
  // Exactly one entry also proves that a single capture was made during that frame.
  EXPECT_EQ(capture_.shownAtCapture, std::vector<bool>{false});
  EXPECT_TRUE(panel_->IsActiveSelf()) << "back for the next frame";
  EXPECT_FALSE(closedPopup_->IsActiveSelf()) << "a panel hidden before stays hidden";

  const std::string path = Path("17-12-2024_17:35:07_screenshot.png");
  EXPECT_EQ(test_->screenShotPath, path);
  // The path is known as soon as the frame has been captured, but the file is written later on the
  // worker. It may be read only after ScreenshotSaved turns true.
  ASSERT_TRUE(FramesUntil([&] { return test_->ScreenshotSaved(); }));
  const PictureResult png = ReadPng(path);
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.picture->width, 90);
  EXPECT_EQ(png.picture->height, 160);
  // Gives a share that should not happen half a second to show itself before the list is checked.
  Run(0.5);
  EXPECT_TRUE(sheet_.requests.empty()) << "Screenshot(false) shares nothing";

  // A later tap on share hands that file on.
  test_->TaptoShare();
  Frame();
  ASSERT_EQ(sheet_.requests.size(), 1u);
  EXPECT_EQ(sheet_.requests[0].file, path);
}

TEST_F(PhotographTest, TwoPhotographsInOneSecondShareOneFile) {
  test_->Screenshot(false);
  Frame();
  // Half a second on from 17:35:07 is still 17:35:07 in the name, which has no finer part than
  // seconds, so the second photograph gets the same path.
  Dev().AdvanceSeconds(0.5);
  test_->Screenshot(false);
  Frame();
  // Waits until no write is left in the queue, so the listing cannot miss a second file that was
  // still to come.
  ASSERT_TRUE(FramesUntil([&] { return files_->Waiting() == 0; }));
  EXPECT_EQ(files_->List(".png"), std::vector<std::string>{"17-12-2024_17:35:07_screenshot.png"});
}

TEST_F(PhotographTest, SharingCarriesTheRemoteMessageOrTheBuiltInOne) {
  struct Case {
    const char* remote;  // nullptr: not set
    std::string wanted;
  };
  // The order matters: the first case needs the remote key unset, and the second one sets it.
  const Case cases[] = {
      {nullptr, Settings::Current().shareMessage + "\nDownload Now " + Settings::Current().storeUrl +
                    "/store/apps/details?id=" + Settings::Current().packageId},
      {"Dress up with me in Velvetine!", "Dress up with me in Velvetine!"},
  };
  for (const Case& c : cases) {
    // Without this the second case would find the first one's request and pass the wait at once.
    sheet_.requests.clear();
    if (c.remote) Prefs().SetString("KshrMsgAroid", c.remote);
    test_->Screenshot(true);
    ASSERT_TRUE(FramesUntil([&] { return !sheet_.requests.empty(); }));
    const ShareRequest& r = sheet_.requests[0];
    EXPECT_EQ(r.message, c.wanted);
    EXPECT_EQ(r.file, test_->screenShotPath);
    EXPECT_TRUE(PrivateFiles::Exists(r.file)) << "shared only once written";
    EXPECT_EQ(r.link, "");
    EXPECT_EQ(r.subject, "Velvetine");
    EXPECT_EQ(r.mimeType, "image/png");
    EXPECT_TRUE(r.showChooser);
    EXPECT_EQ(r.chooserTitle, "Select sharing app");
  }
}

TEST_F(PhotographTest, TheShareWaitIsBounded) {
  test_->TaptoShare();
  EXPECT_TRUE(LogContains("Share: no photograph has been taken yet; nothing to share"));

  test_->delayedShare(Path("never.png"), "hello");
  // Looks on both sides of the limit: 5 - 0.2 = 4.8 seconds in, nothing is logged yet, and 0.4
  // later, at 5.2, the wait has given up.
  Run(::Test::kShareWaitSeconds - 0.2);
  EXPECT_FALSE(LogContains("never.png did not appear"));
  Run(0.4);
  EXPECT_TRUE(LogContains("never.png did not appear within 5 seconds; nothing shared"));

  // A file that turns up within the bound is shared with the given text, untitled and without a subject.
  test_->delayedShare(Path("later.png"), "look at her");
  Run(1);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next frame. Its three letters are no real PNG: the wait asks for the file, not for a picture
  // in it.
  std::ofstream(Path("later.png")) << "png";
  Run(0.1);
  // One request in all, so the wait for never.png that ran out did not share either.
  ASSERT_EQ(sheet_.requests.size(), 1u);
  EXPECT_EQ(sheet_.requests[0].message, "look at her");
  EXPECT_EQ(sheet_.requests[0].subject, "");
  EXPECT_EQ(sheet_.requests[0].chooserTitle, "");
  EXPECT_EQ(sheet_.requests[0].mimeType, "image/png");
}

TEST_F(PhotographTest, AFileThatCannotBeWrittenIsLoggedAndSharesNothing) {
  // This folder is never created, so the capture works and only the write fails. That separates a
  // failed write from the missing capture tested further down.
  PrivateFiles nowhere(dir_ + "/missing-folder");
  PrivateFiles::Install(&nowhere);
  test_->Screenshot(true);
  Frame();
  EXPECT_TRUE(panel_->IsActiveSelf());
  ASSERT_TRUE(FramesUntil([&] { return LogContains("Screenshot not written"); }));
  Run(0.5);
  EXPECT_TRUE(sheet_.requests.empty());

  ScreenCapture::Install(nullptr);
  test_->Screenshot(false);
  Frame();
  EXPECT_TRUE(panel_->IsActiveSelf()) << "no capture at all still brings the panels back";
  EXPECT_TRUE(LogContains("Screenshot not taken: this run cannot capture the screen"));
  PrivateFiles::Install(files_.get());
}

TEST_F(PhotographTest, ClearingRemovesEveryPngAndNothingElse) {
  // The names follow different patterns on purpose: clearing goes by the extension, not by the
  // date form, and the log must count all three.
  for (const char* name : {"a.png", "01-01-2024_10:00:00_screenshot.png", "screenshot.png"})
    std::ofstream(Path(name)) << "x";
  std::ofstream(Path("notes.txt")) << "x";
  test_->Clear_SavedScreenShots();
  ASSERT_TRUE(FramesUntil([&] { return LogContains("Screenshots cleared: 3 file(s)"); }));
  EXPECT_TRUE(files_->List(".png").empty());
  EXPECT_TRUE(fs::exists(Path("notes.txt")));
}

TEST_F(PhotographTest, ShareScreenshotWithTextReplacesTheFixedNameAndSharesNothing) {
  // "old" is 3 bytes long, so a size above 3 shows below that the new picture has replaced it.
  std::ofstream(Path("screenshot.png")) << "old";
  test_->ShareScreenshotWithText();
  EXPECT_EQ(test_->screenShotPath, Path("screenshot.png"));
  ASSERT_TRUE(
      FramesUntil([&] { return files_->Waiting() == 0 && fs::file_size(Path("screenshot.png")) > 3; }));
  EXPECT_TRUE(ReadPng(Path("screenshot.png")).ok);
  EXPECT_TRUE(capture_.shownAtCapture == std::vector<bool>{true}) << "the panels stay for this one";
  EXPECT_TRUE(sheet_.requests.empty());
}

TEST(DownloadFolder, TheDataFolderLosesAndroidAndEverythingFromTheFirstDoubleSlash) {
  struct Case {
    const char* folder;
    const char* wanted;
  };
  // In the first row, dropping "Android" leaves "/storage/emulated/0//data/...", and the cut at
  // "//" keeps "/storage/emulated/0". The second has neither, so the whole path stays and the name
  // is added. The third shows that every "Android" goes: "/data//x" becomes "/data", while
  // dropping just one would leave "/data/Android/x" with no double slash to cut at.
  const Case cases[] = {
      {"/storage/emulated/0/Android/data/com.velvetine.dressup/files", "/storage/emulated/0/Velvetine"},
      {"/home/ann/.local/share/Velvetine/Velvetine", "/home/ann/.local/share/Velvetine/Velvetine/Velvetine"},
      {"/data/AndroidAndroid/x", "/data/Velvetine"},
  };
  for (const Case& c : cases) {
    PrivateFiles files(c.folder);
    PrivateFiles::Install(&files);
    EXPECT_EQ(::Test::GetDownloadFolder("Velvetine"), c.wanted) << c.folder;
  }
  PrivateFiles::Install(nullptr);
}

}  // namespace
