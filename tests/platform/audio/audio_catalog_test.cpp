// The clip index: the game's own content/audio/clips.json, and how damaged indexes are handled.
#include "platform/audio/audio_catalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "audio_test_files.h"
#include "platform/backend/headless/headless_audio.h"

namespace {

TEST(AudioCatalogTest, TheGamesIndexListsEveryClipItShips) {
  // Created before the load, so it catches what Load logs. A good index logs nothing.
  LogCapture log;
  const AudioCatalog catalog = AudioCatalog::Load(RealCatalogPath());
  EXPECT_TRUE(log.Lines().empty());

  // Lower limits rather than exact numbers, so clips can be added without changing the test.
  EXPECT_GE(catalog.music.size(), 2u);
  EXPECT_GE(catalog.compliments.size(), 6u);
  for (const char* effect : {"click", "pop", "star", "coin", "purchase", "whoosh", "celebrate", "error"}) {
    EXPECT_NE(catalog.Find(effect), nullptr) << effect;
  }
  // One set for the three lists, because Find takes only a name: two clips sharing one, even in
  // different lists, could not be told apart.
  std::set<std::string> names;
  HeadlessAudio audio;
  for (const auto* list : {&catalog.music, &catalog.effects, &catalog.compliments}) {
    for (const ClipInfo& clip : *list) {
      EXPECT_TRUE(names.insert(clip.name).second) << "two clips named " << clip.name;
      // Load has already turned the file entries into paths that can be opened, so no folder is
      // added here.
      EXPECT_TRUE(std::filesystem::is_regular_file(clip.file)) << clip.file;
      EXPECT_EQ(std::filesystem::path(clip.file).extension(), ".ogg") << clip.file;
      EXPECT_GT(clip.length, 0.0) << clip.name;
      EXPECT_GE(audio.LoadClip(clip), 0) << clip.name;  // the headless backend needs the recorded length
    }
  }
  // Background tracks are long enough to loop under a whole level without sounding repetitive.
  for (const ClipInfo& track : catalog.music) EXPECT_GE(track.length, 30.0) << track.name;
  // Compliments are shown as text, so their names read as such.
  for (const ClipInfo& compliment : catalog.compliments) {
    EXPECT_FALSE(compliment.name.empty());
    // The cast is needed because isupper is undefined for negative values, which a plain char can
    // hold in a name beginning with a non-ASCII letter.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(compliment.name[0]))) << compliment.name;
  }
  // Shows that Find searches the compliments too, not only the effects looked up above.
  EXPECT_NE(catalog.Find("Gorgeous!"), nullptr);
}

TEST(AudioCatalogTest, FilesAreFoundNextToTheIndex) {
  ScratchFolder folder;
  // The index lies in a subfolder, so the file check below tells paths resolved from the index's
  // own folder apart from paths resolved from the scratch root.
  const std::string path = folder.Write("audio/clips.json", R"({
    "music": [{"name": "bg_0", "file": "music/bg_0.ogg", "length": 31.5}],
    "effects": [{"name": "click", "file": "sfx/click.ogg"}],
    "compliments": [{"name": "Wow, Beautiful!", "file": "voice/wow_beautiful.ogg", "length": 1.25}]
  })");
  const AudioCatalog catalog = AudioCatalog::Load(path);
  ASSERT_EQ(catalog.music.size(), 1u);
  ASSERT_EQ(catalog.effects.size(), 1u);
  ASSERT_EQ(catalog.compliments.size(), 1u);
  EXPECT_EQ(catalog.music[0].file, folder.Path("audio/music/bg_0.ogg"));
  EXPECT_DOUBLE_EQ(catalog.music[0].length, 31.5);
  EXPECT_EQ(catalog.effects[0].length, 0.0);  // not recorded: unknown
  // Compares addresses: Find returns a pointer into the catalog's own list, so it is valid only as
  // long as the catalog. The next line shows that the case of the letters matters.
  EXPECT_EQ(catalog.Find("Wow, Beautiful!"), &catalog.compliments[0]);
  EXPECT_EQ(catalog.Find("wow, beautiful!"), nullptr);
}

TEST(AudioCatalogTest, AnUnreadableIndexYieldsNoClipsAndOneLine) {
  ScratchFolder folder;
  struct Case {
    const char* what;
    std::string path;
  };
  // The first two paths cannot be read as a file, the next two hold no complete JSON, and the last
  // is valid JSON of the wrong shape. They all have to end the same way, with an empty catalog.
  const Case cases[] = {
      {"missing", folder.Path("nothing_here.json")},
      {"a folder", folder.Path("")},
      {"empty", folder.Write("empty.json", "")},
      {"not JSON", folder.Write("garbage.json", "{\"music\": [")},
      {"a list, not an object", folder.Write("list.json", R"([{"name": "bg_0", "file": "a.ogg"}])")},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the single line counted belongs to this load alone.
    LogCapture log;
    const AudioCatalog catalog = AudioCatalog::Load(c.path);
    EXPECT_TRUE(catalog.Empty()) << c.what;
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
  }
}

TEST(AudioCatalogTest, BadEntriesAreSkippedAndTheRestKept) {
  ScratchFolder folder;
  // A mix of faults in one index: a list that is a string, entries without a usable name or file,
  // a bare string among the objects, and two unusable lengths.
  const std::string path = folder.Write("clips.json", R"({
    "music": "bg_0.ogg",
    "effects": [
      {"name": "click", "file": "sfx/click.ogg", "length": 0.03},
      {"name": "no_file"},
      {"name": 7, "file": "sfx/seven.ogg"},
      {"name": "empty_file", "file": ""},
      "pop",
      {"name": "bad_length", "file": "sfx/bad.ogg", "length": "long"},
      {"name": "negative", "file": "sfx/negative.ogg", "length": -2}
    ]
  })");
  LogCapture log;
  const AudioCatalog catalog = AudioCatalog::Load(path);
  EXPECT_TRUE(catalog.music.empty());
  EXPECT_TRUE(catalog.compliments.empty());  // absent lists are simply empty
  // Of seven entries, four are dropped: the one without a file, the numeric name, the empty file
  // and the bare string. The order of the rest is kept.
  ASSERT_EQ(catalog.effects.size(), 3u);
  EXPECT_EQ(catalog.effects[0].name, "click");
  EXPECT_EQ(catalog.effects[1].name, "bad_length");
  // A wrong length does not cost the clip its place; it becomes 0, the same value as a length that
  // was not recorded.
  EXPECT_EQ(catalog.effects[1].length, 0.0);
  EXPECT_EQ(catalog.effects[2].name, "negative");
  EXPECT_EQ(catalog.effects[2].length, 0.0);
  // The missing compliments list adds no line, since an absent list is not a fault.
  EXPECT_EQ(log.Lines().size(), 7u);  // the music list, four entries skipped, two lengths
}

}  // namespace
