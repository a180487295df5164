// The desktop's analytics file: one JSON line per event in "analytics.jsonl", every name and parameter
// readable back exactly, written by a worker thread so a slow disk never holds a frame, and nothing that was
// logged lost when the game shuts down.
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_FALSE(dir.Path().empty());
  }
  std::string FilePath() const { return dir.Path() + "/" + FileAnalytics::kFileName; }
  TempDir dir{"velvetine-analytics"};
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineThatReadsBackExactly) {
  struct Case {
    std::string name;
    AnalyticsParameters parameters;
  };
  const std::vector<Case> cases = {
      {"Level_1", {{Analytics::kParameterLevel, "1"}}},
      {"no_parameters", {}},
      {"quote\"and\\backslash", {{"say \"hi\"", "C:\\dolls\\"}}},
      {"two\nlines\r\tand a tab", {{"key\n", "value\nwith a break"}}},
      {"ünïcødé 💃", {{"größe", "€"}}},
      {"control\x01\x1f", {{"nul", std::string("a\0b", 3)}}},
  };
  {
    FileAnalytics analytics(dir.Path());
    EXPECT_EQ(analytics.Path(), FilePath());
    for (const Case& c : cases) analytics.LogEvent(c.name, c.parameters);
    analytics.Flush();
    const std::vector<std::string> lines = Lines(FilePath());
    ASSERT_EQ(lines.size(), cases.size()) << "a name or value broke a line";
    for (size_t i = 0; i < cases.size(); ++i) {
      const nlohmann::json event = nlohmann::json::parse(lines[i], nullptr, false);
      ASSERT_FALSE(event.is_discarded()) << lines[i];
      EXPECT_EQ(event.at("event"), cases[i].name);
      ASSERT_TRUE(event.at("parameters").is_object());
      EXPECT_EQ(event.at("parameters").size(), cases[i].parameters.size());
      for (const auto& [key, value] : cases[i].parameters) EXPECT_EQ(event["parameters"][key], value) << key;
    }
  }
  EXPECT_TRUE(LogContains("Analytics event Level_1"));
  // A later launch appends to what the earlier ones wrote.
  FileAnalytics again(dir.Path());
  again.LogEvent("Level_2", {{Analytics::kParameterLevel, "2"}});
  again.Flush();
  EXPECT_EQ(Lines(FilePath()).size(), cases.size() + 1);
}

TEST_F(AnalyticsTest, AStrayByteOfBrokenTextIsReplacedAndTheLineStillParses) {
  FileAnalytics analytics(dir.Path());
  analytics.LogEvent("bad\xff\xfe", {{"k\xc3", "v\x80"}});
  analytics.Flush();
  const std::vector<std::string> lines = Lines(FilePath());
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json event = nlohmann::json::parse(lines[0], nullptr, false);
  ASSERT_FALSE(event.is_discarded()) << lines[0];
  EXPECT_EQ(event.at("event").get<std::string>().rfind("bad", 0), 0u);
}

TEST_F(AnalyticsTest, LoggingNeverWaitsForTheFile) {
  // A pipe that nobody reads yet: opening it for writing blocks until a reader comes. The event must
  // still be handed over at once, the worker thread doing the waiting.
  ASSERT_EQ(mkfifo(FilePath().c_str(), 0600), 0);
  FileAnalytics analytics(dir.Path());
  auto logged = std::async(std::launch::async, [&] { analytics.LogEvent("Level_3", {{"level", "3"}}); });
  const bool returned = logged.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
  // The reader lets the write (on whichever thread it is) finish, so the test ends either way.
  const int reader = open(FilePath().c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  logged.wait();
  analytics.Flush();
  std::string text(256, '\0');
  const ssize_t got = read(reader, text.data(), text.size());
  close(reader);
  EXPECT_TRUE(returned) << "LogEvent waited for the file";
  ASSERT_GT(got, 0);
  text.resize(static_cast<size_t>(got));
  EXPECT_EQ(text, AnalyticsEventLine("Level_3", {{"level", "3"}}));
}

TEST_F(AnalyticsTest, EverythingLoggedBeforeShutdownIsInTheFile) {
  constexpr int kEvents = 2000;
  {
    FileAnalytics analytics(dir.Path());
    for (int i = 0; i < kEvents; ++i) analytics.LogEvent("Level_" + std::to_string(i), {{"level", "x"}});
    // No flush: the shutdown itself must write what is still queued.
  }
  const std::vector<std::string> lines = Lines(FilePath());
  ASSERT_EQ(lines.size(), static_cast<size_t>(kEvents));
  for (int i = 0; i < kEvents; i += 499)
    EXPECT_EQ(nlohmann::json::parse(lines[static_cast<size_t>(i)]).at("event"), "Level_" + std::to_string(i));
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenIsALogLineNotACrash) {
  FileAnalytics analytics(dir.Path() + "/missing/folder");
  analytics.LogEvent("Level_4", {});
  analytics.Flush();
  EXPECT_TRUE(LogContains("Analytics event Level_4"));
  EXPECT_TRUE(LogContains("Could not append to " + dir.Path() + "/missing/folder/analytics.jsonl"));
}

}  // namespace
