// The one way the game reads its files and outside documents: nothing throws, whatever the bytes.
#include "platform/data/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Checks that reading JSON fails quietly: a wrong type, a missing member, broken text or an
// unsuitable file gives an empty result, a null pointer or false. One test asks each typed
// accessor for members of each kind, one feeds malformed text to the parser, and one reads files
// from a scratch folder that it clears before and after.
TEST(JsonReaderTest, AccessorsGiveNothingForAbsentMembersAndOtherTypes) {
  const auto doc = ParseJsonObject(
      R"({"text": "a", "int": 7, "big": 18446744073709551615, "real": 2.5, "flag": true,
          "list": [1], "object": {"k": 1}, "null": null})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(JsonText(*doc, "text"), "a");
  EXPECT_EQ(JsonInt(*doc, "int"), 7);
  EXPECT_EQ(JsonNumber(*doc, "int"), 7.0);
  EXPECT_EQ(JsonNumber(*doc, "real"), 2.5);
  EXPECT_EQ(JsonBool(*doc, "flag"), true);
  EXPECT_NE(JsonList(*doc, "list"), nullptr);
  EXPECT_NE(JsonObject(*doc, "object"), nullptr);
  EXPECT_NE(JsonMember(*doc, "null"), nullptr);

  // Every accessor against every member of another type, and an absent one.
  for (const char* key : {"text", "int", "big", "real", "flag", "list", "object", "null", "absent"}) {
    // Copied to a std::string so that the == checks below compare characters, not pointers.
    const std::string k = key;
    EXPECT_EQ(JsonText(*doc, key).has_value(), k == "text") << key;
    EXPECT_EQ(JsonInt(*doc, key).has_value(), k == "int") << key;
    // "big" is 2^64 - 1, above the signed 64-bit maximum, so JsonInt gives nothing while
    // JsonNumber still answers.
    EXPECT_EQ(JsonNumber(*doc, key).has_value(), k == "int" || k == "big" || k == "real") << key;
    EXPECT_EQ(JsonBool(*doc, key).has_value(), k == "flag") << key;
    EXPECT_EQ(JsonList(*doc, key) != nullptr, k == "list") << key;
    EXPECT_EQ(JsonObject(*doc, key) != nullptr, k == "object") << key;
  }
  // A value that is not an object has no members.
  EXPECT_EQ(JsonMember(nlohmann::json::array({1}), "0"), nullptr);
  EXPECT_FALSE(JsonText(nlohmann::json("x"), "x"));
}

TEST(JsonReaderTest, BadTextIsNotAnObjectAndNeverThrows) {
  // 100000 nested arrays test the parser's handling of depth; the outermost value is an array, so
  // the result must be empty in any case.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text :
       {std::string(""), std::string("{\"a\": "), std::string("[1, 2]"), std::string("\"text\""),
        std::string("\xff\xfe{}"), std::string("{} trailing"), deep}) {
    std::optional<nlohmann::json> doc;
    EXPECT_NO_THROW(doc = ParseJsonObject(text)) << text.substr(0, 20);
    EXPECT_FALSE(doc) << text.substr(0, 20);
  }
}

TEST(JsonReaderTest, OnlyReadableRegularFilesWithinTheLimitAreRead) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "velvetine_json_reader";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "doc.json") << R"({"a": 1})";
  std::string text;
  EXPECT_TRUE(ReadTextFile((dir / "doc.json").string(), &text));
  EXPECT_EQ(text, R"({"a": 1})");
  // The file holds 8 bytes, so a limit of 4 refuses it.
  EXPECT_FALSE(ReadTextFile((dir / "doc.json").string(), &text, 4)) << "larger than the limit";
  EXPECT_FALSE(ReadTextFile(dir.string(), &text)) << "a folder";
  EXPECT_FALSE(ReadTextFile((dir / "missing.json").string(), &text));
  std::filesystem::remove_all(dir);
}

}  // namespace
