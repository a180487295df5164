// The more-games panel: where the promotion buttons go, the pictures they download by themselves (also for
// real, from the local server) and the addresses they open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/download_ad_image.h"
#include "config/pellow_more_game.h"
#include "config_flow_fixture.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/web/curl_web.h"
#include "support/config_server_process.h"
#include "support/tls_fixture.h"
#include "test_png.h"

namespace {

// A document whose `more` list has `count` entries, the second one inactive, with addresses `url`.
std::string Document(int count, const std::string& imageUrl = "none") {
  // The address is put into the JSON without escaping, so it must not contain quotes or
  // backslashes. Names and addresses carry the position, "app0", "app1" and so on, which lets a
  // test tell which entry a button came from.
  std::string more;
  for (int i = 0; i < count; ++i) {
    if (i) more += ",";
    more += R"({"active": )" + std::string(i == 1 ? "false" : "true") + R"(, "appname": "App)" +
            std::to_string(i) + R"(", "eventname": "app)" + std::to_string(i) + R"(", "imageurl": ")" +
            imageUrl + R"(", "appurl": "https://velvetine.example/app)" + std::to_string(i) + "\"}";
  }
  return R"({"data": [], "ads": [], "more": [)" + more + "]}";
}

class PellowMoreGameTest : public ConfigFlowTest {
 protected:
  // Loads the scene with `document` served and runs until the buttons are built.
  Pellow_More_Game& Start(const std::string& document) {
    // The response has to be in place before Load, since the start-up requests the document. The
    // single frame after the panel has started gives it time to build its buttons; a very long
    // list needs more frames than this.
    web_.SetResponse(Settings::Current().configUrl, FakeWeb::Document(document));
    Load();
    EXPECT_TRUE(RunUntil([] { return Pellow_More_Game::inst && Pellow_More_Game::inst->HasStarted(); }, 20));
    Frame();
    return *Pellow_More_Game::inst;
  }
  // A missing place gives -1, so it cannot be mistaken for a place that exists but has no buttons.
  static int Buttons(const Ref<GameObject>& place) { return place ? place->ChildCount() : -1; }
};

TEST_F(PellowMoreGameTest, PlacesEntriesByPositionAndShowsOnlySectionsThatGotAButton) {
  struct Case {
    int entries, home, level, submit;
  };
  // Entries are dealt out by position: 0 and 1 go to the home screen, 2 and 3 to the level map,
  // the rest to the submit panel. Five entries give 2, 2 and 1; three give 2, 1 and 0. Each case
  // is a new launch, because the list is read only once per panel.
  for (const Case c : {Case{5, 2, 2, 1}, Case{3, 2, 1, 0}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries");
    Relaunch();
    ResetGameStateToLaunch();
    Pellow_More_Game& pellow = Start(Document(c.entries));
    EXPECT_EQ(Buttons(pellow.HomePenal), c.home);
    EXPECT_EQ(Buttons(pellow.LevelPenal), c.level);
    EXPECT_EQ(Buttons(pellow.SubmitPanel), c.submit);
    EXPECT_EQ(pellow.Home->IsActiveSelf(), c.home > 0);
    EXPECT_EQ(pellow.Level->IsActiveSelf(), c.level > 0);
    EXPECT_EQ(pellow.Submit->IsActiveSelf(), c.submit > 0);
  }
}

TEST_F(PellowMoreGameTest, EachButtonCarriesItsEntryAndOpensItsAddress) {
  Pellow_More_Game& pellow = Start(Document(3));
  GameObject* second = pellow.HomePenal->Child(1);  // the inactive entry gets a button too
  auto* image = second->GetComponent<DownloadAdImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->IsEnabled());
  EXPECT_EQ(image->index, 1);
  EXPECT_EQ(image->EventName, "app1");
  EXPECT_EQ(image->ImageUrl, "none");
  ASSERT_TRUE(second->GetComponent<Button>()->Click());
  ASSERT_TRUE(pellow.HomePenal->Child(0)->GetComponent<Button>()->Click());
  // Buttons of places not on screen yet (the level map's) are built all the same.
  EXPECT_EQ(pellow.LevelPenal->Child(0)->GetComponent<DownloadAdImage>()->index, 2);
  // The second button was clicked first, so app1 is expected ahead of app0. The inactive flag of
  // that entry does not stop its button from opening the address.
  ASSERT_EQ(device_.OpenedUrls().size(), 2u);
  EXPECT_EQ(device_.OpenedUrls()[0], "https://velvetine.example/app1");
  EXPECT_EQ(device_.OpenedUrls()[1], "https://velvetine.example/app0");
}

TEST_F(PellowMoreGameTest, AFourCharacterAddressDownloadsNothingAndKeepsTheTemplatePicture) {
  Pellow_More_Game& pellow = Start(Document(1, "none"));
  Run(0.2);
  auto* image = pellow.HomePenal->Child(0)->GetComponent<DownloadAdImage>();
  EXPECT_EQ(web_.Requested().size(), 1u) << "only the configuration document was asked for";
  // With no download made, the picture's object stays switched off; compare the next test, where a
  // failed download switches it on.
  EXPECT_FALSE(image->AdsImg->GetGameObject()->IsActiveSelf());
}

TEST_F(PellowMoreGameTest, AFailedPictureDownloadStillShowsTheImageWithItsTemplatePicture) {
  // The fake web has no response for this address, so the request is made and fails. The picture's
  // object is switched on all the same, still with the sprite "MoreGames" from the template.
  Pellow_More_Game& pellow = Start(Document(1, "https://velvetine.example/missing.png"));
  Run(0.2);
  auto* image = pellow.HomePenal->Child(0)->GetComponent<DownloadAdImage>();
  EXPECT_TRUE(image->AdsImg->GetGameObject()->IsActiveSelf());
  ASSERT_TRUE(image->AdsImg->sprite);
  EXPECT_EQ(image->AdsImg->sprite->name, "MoreGames");
  EXPECT_TRUE(LogContains("More-games picture https://velvetine.example/missing.png not shown"));
}

TEST_F(PellowMoreGameTest, TheListIsReadOnceWhenThePanelFirstRuns) {
  Pellow_More_Game& pellow = Start(Document(2));
  // Added after the panel has read the list. Switching the panel off and on must not start another
  // reading; building the entries again beside the old buttons would leave four under the home
  // screen.
  APIManager::Instance->more.push_back({});
  pellow.GetGameObject()->SetActive(false);
  pellow.GetGameObject()->SetActive(true);
  Run(0.1);
  EXPECT_EQ(Buttons(pellow.HomePenal), 2);
}

TEST_F(PellowMoreGameTest, SixtyThousandEntriesAreBuiltOverFramesIntoCentredRows) {
  // A legal document far under the size cap: 60,000 empty entries in 180 KB.
  std::string more;
  // Empty entries are legal because absent fields read as empty. The list is 60,000 pairs of
  // braces and 59,999 commas, 179,999 characters.
  for (int i = 0; i < 60000; ++i) more += i ? ",{}" : "{}";
  const std::string document = R"({"more": [)" + more + "]}";
  ASSERT_LT(document.size(), kMaxConfigDocumentBytes);
  Pellow_More_Game& pellow = Start(document);
  ASSERT_TRUE(HomeShown()) << "the start-up went on";
  // Checked before any further frames run: work must remain after the first ones, or a long list
  // would hold up the game in a single frame.
  EXPECT_GT(pellow.Unbuilt(), 0u) << "not all in one frame";
  EXPECT_EQ(Buttons(pellow.HomePenal), 2) << "the home screen's buttons are built first";
  ASSERT_TRUE(RunUntil([&] { return pellow.Unbuilt() == 0; }, 60000));
  EXPECT_EQ(Buttons(pellow.LevelPenal), 2);
  // The first four entries fill the home screen and the level map, which leaves 60,000 - 4 =
  // 59,996 for this row.
  ASSERT_EQ(Buttons(pellow.SubmitPanel), 59996);

  auto x = [](const Ref<GameObject>& row, int i) {
    return row->Child(i)->GetComponent<RectTransform>()->anchoredPosition.x;
  };
  // Each row centred, its buttons one step apart, every one placed once where it belongs.
  EXPECT_FLOAT_EQ(x(pellow.HomePenal, 0), -pellow.ButtonStep / 2);
  EXPECT_FLOAT_EQ(x(pellow.HomePenal, 1), pellow.ButtonStep / 2);
  // A centred row has its ends at equal distances from zero. With 59,996 buttons the first stands
  // 59,995 / 2 = 29,997.5 steps to the left and the last as far to the right.
  EXPECT_FLOAT_EQ(x(pellow.SubmitPanel, 0), -x(pellow.SubmitPanel, 59995));
  EXPECT_FLOAT_EQ(x(pellow.SubmitPanel, 1) - x(pellow.SubmitPanel, 0), pellow.ButtonStep);
  // The last button of the row carries entry 59,995 + 4 = 59,999, so no entry was skipped or built
  // twice on the way.
  EXPECT_EQ(pellow.SubmitPanel->Child(59995)->GetComponent<DownloadAdImage>()->index, 59999);
}

TEST_F(PellowMoreGameTest, DownloadsARealPictureFromTheLocalServer) {
  // The process number keeps test programs running at the same time out of each other's directory.
  const std::string dir = testing::TempDir() + "velvetine_test_pellow_" + std::to_string(getpid());
  TestCa ca = MakeTestCa(dir + "/tls");
  std::filesystem::create_directories(dir + "/pictures");
  ASSERT_TRUE(WriteTestPng(dir + "/pictures/pets.png", 48, 32, 200, 40, 120));
  const std::string documentFile = dir + "/document.json";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the server is started with it.
  std::ofstream(documentFile) << R"({"data": []})";
  {
    // The server and the curl client live in this inner block, so both are gone before the
    // directory with their files is removed.
    ConfigServerProcess server(ca, documentFile, "ok", {"--pictures", dir + "/pictures"});
    ASSERT_TRUE(server.Running()) << server.Error();
    WebOptions options;
    options.caFile = ca.caFile;
    CurlWeb curl(options);
    // The picture's address contains the server's base address, known only once the server runs,
    // so the document is made here and served by the fake web.
    web_.SetResponse(Settings::Current().configUrl,
                     FakeWeb::Document(Document(1, server.BaseUrl() + "/pictures/pets.png")));
    Load();
    // Unlike Start, no extra frame follows here. The web must be switched first, or the button
    // would ask the fake one for its picture.
    ASSERT_TRUE(RunUntil([] { return Pellow_More_Game::inst && Pellow_More_Game::inst->HasStarted(); }, 20));
    // The document came from the fake web; the picture goes over the wire.
    UseWeb(&curl);
    Frame();  // the button's first run starts its download
    auto* image = Pellow_More_Game::inst->HomePenal->Child(0)->GetComponent<DownloadAdImage>();
    // The object is switched on after a failed download too, so this alone does not prove success;
    // the size and colour checks below do.
    ASSERT_TRUE(RunUntilReal([&] { return image->AdsImg->GetGameObject()->IsActiveSelf(); }));
    ASSERT_TRUE(image->AdsImg->sprite);
    ASSERT_TRUE(image->AdsImg->sprite->pixels);
    EXPECT_EQ(image->AdsImg->sprite->width, 48);
    EXPECT_EQ(image->AdsImg->sprite->height, 32);
    EXPECT_FLOAT_EQ(image->AdsImg->sprite->pixelsPerUnit, 100);
    EXPECT_EQ(image->AdsImg->sprite->pivot, glm::vec2(0.5f, 0.5f));
    // The first pixel must have the red and blue the test picture was written with, 200 and 120,
    // which also shows that the channels were not swapped.
    EXPECT_EQ(image->AdsImg->sprite->pixels->rgba[0], 200);
    EXPECT_EQ(image->AdsImg->sprite->pixels->rgba[2], 120);
    // The fake web is put back while curl still exists, since curl is destroyed at the end of this
    // block.
    UseWeb(&web_);
  }
  // With an error code passed in, a failed clean-up does not throw and so cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
