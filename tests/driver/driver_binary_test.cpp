// The real game binary in headless mode: saved preferences outlive a run, exit statuses, the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  // Stays -1 unless the command exited normally, so a run that never finished cannot pass for
  // status 0.
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// SetUp gives the test an empty root_ but does not create data_ inside it, so the first run starts
// without a data folder. Later runs in the same test reuse data_, and that is how the tests see
// what one run leaves for the next.
class DriverBinaryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time apart. An id can come
    // round again, so leftovers under the same name are cleared first.
    root_ = fs::temp_directory_path() / ("velvetine_driver_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    data_ = (root_ / "data").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  static std::string Quote(const std::string& s) {
    std::string q = "'";
    // Inside single quotes the shell takes everything literally except the quote itself, so that
    // one closes the text, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }

  // Runs the game with `args` (already quoted as needed); `script` goes to a file passed with --script.
  RunResult Run(const std::string& args, const std::string* stdinText = nullptr) {
    const fs::path out = root_ / "out.txt", err = root_ / "err.txt", in = root_ / "in.txt";
    // args goes in unquoted, so the shell splits it into words; callers must pass paths through
    // Quote. The dummy audio driver spares the run a real sound device.
    std::string cmd = "env SDL_AUDIODRIVER=dummy " + Quote(VELVETINE_BINARY) + " " + args;
    if (stdinText) {
      // The unnamed stream closes at the end of this statement, so the text is on disk before the
      // shell opens the file.
      std::ofstream(in) << *stdinText;
      cmd += " < " + Quote(in.string());
    } else {
      // The game reads end of file at once instead of sharing the test runner's own input.
      cmd += " < /dev/null";
    }
    cmd += " > " + Quote(out.string()) + " 2> " + Quote(err.string());
    int raw = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code, so the code has to be extracted before
    // it can be compared with 0, 1 or 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read(out);
    r.err = Read(err);
    return r;
  }

  // Overwrites the same script file on each call and keeps data_, so two calls in one test act as
  // two launches by one player. extra is placed before --script and may hold several options.
  RunResult RunScript(const std::string& script, const std::string& extra = "") {
    const fs::path file = root_ / "script.vts";
    std::ofstream(file) << script;
    return Run("--headless --data-dir " + Quote(data_) + " --scene FixtureScene " + extra + " --script " +
               Quote(file.string()));
  }

  static std::string Read(const fs::path& p) {
    // A file that cannot be opened reads as empty text, so a missing log looks the same as an
    // empty one.
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path root_;
  std::string data_;
};

TEST_F(DriverBinaryTest, SavedPreferencesOutliveTheRun) {
  RunResult first = RunScript(
      "pref set-text player \"Ann Lee\"\n"
      "pref set-int coins 42\n"
      "call FixtureCounter.Increment\n"
      "frames 2\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  // Comparing the whole output shows that the set, call and frames lines print nothing of their
  // own; the summary counts the four script lines.
  EXPECT_EQ(first.out, "4 lines, all expectations held\n");
  EXPECT_EQ(first.err, "") << "the log must not be echoed in headless runs";
  EXPECT_TRUE(fs::exists(fs::path(data_) / "prefs.sqlite"));
  EXPECT_THAT(Read(fs::path(data_) / "velvetine.log"), testing::HasSubstr("FixtureCounter: count is 1"));

  RunResult second = RunScript(
      "expect pref text player == \"Ann Lee\"\n"
      "expect pref int coins == 42\n"
      "get FixtureCounter.count\n");
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  // The preferences came back from disk, but count is a field of the scene's object and starts
  // again at 0.
  EXPECT_EQ(second.out, "FixtureCounter.count = 0\n3 lines, all expectations held\n");
}

TEST_F(DriverBinaryTest, ExitStatusOneForAFailedExpectationAndTwoForABadLine) {
  RunResult failed =
      RunScript("pref set-int coins 42\nexpect pref int coins == 41\nget FixtureCounter.count\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "line 2: expect failed: pref int coins: got 42, wanted 41\n");

  RunResult bad = RunScript("# nothing yet\nget Nope.count\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "line 2: unknown class Nope\n");
}

TEST_F(DriverBinaryTest, ScriptFromStandardInput) {
  const std::string script = "get FixtureCounter/Panel/Title.text\nexpect FixtureCounter.label == fixture\n";
  // Calls Run directly, since RunScript would add a script file; a lone dash makes the game read
  // the script from standard input.
  RunResult r = Run("--headless --data-dir " + Quote(data_) + " --scene FixtureScene --script -", &script);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "FixtureCounter/Panel/Title.text = Velvetine\n2 lines, all expectations held\n");
}

TEST_F(DriverBinaryTest, FreshRemovesOnlyTheGamesOwnFiles) {
  ASSERT_EQ(RunScript("pref set-int coins 42\n").status, 0);
  // Neither this file nor the screenshots folder is the game's to delete, so both must still be
  // there after --fresh, while the saved coins must be gone.
  std::ofstream(fs::path(data_) / "notes.txt") << "keep me";
  fs::create_directories(fs::path(data_) / "screenshots");
  RunResult r = RunScript("expect pref has coins == false\nlog\n", "--fresh");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(fs::exists(fs::path(data_) / "notes.txt"));
  EXPECT_TRUE(fs::exists(fs::path(data_) / "screenshots"));
  // The old log went with the old preferences.
  EXPECT_THAT(Read(fs::path(data_) / "velvetine.log"), testing::Not(testing::HasSubstr("count is")));
}

TEST_F(DriverBinaryTest, BadCommandLinesExitWithTwoAndSayWhy) {
  // An empty but readable script, so that a row using it fails for the option it is about and not
  // for its script.
  fs::path script = root_ / "empty.vts";
  std::ofstream(script) << "";
  const std::string s = " --script " + Quote(script.string());
  const std::string d = " --data-dir " + Quote(data_);
  // A plain file used as a parent folder: creating plain-file/sub must fail, whatever rights the
  // test runs with.
  fs::path notDir = root_ / "plain-file";
  std::ofstream(notDir) << "x";
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless", "--headless needs --script FILE"},
      {"--headless --script", "--script needs a value"},
      {"--script x.vts --screenshot out.png --frames 2", "--script cannot be combined with --screenshot"},
      {"--screenshot out.png", "--screenshot needs --frames N"},
      {"--screenshot out.png --frames zero", "--frames needs a whole number"},
      {"--headless --headless" + s, "--headless is given twice"},
      {"--headless stray" + s, "unexpected argument 'stray'"},
      {"--headless --screenshot a.png --frames 2" + s, "cannot be combined"},
      {"--headless" + d + " --scene Nope" + s,
       "unknown scene 'Nope' (scenes: SplashScene, DressUpScene, FixtureScene)"},
      {"--headless --data-dir " + Quote((notDir / "sub").string()) + s, "cannot create the data folder"},
      {"--headless" + d + " --script " + Quote((root_ / "missing.vts").string()), "cannot read the script"},
      {"--headless" + d + " --ca-file " + Quote((root_ / "none.pem").string()) + s,
       "cannot read the certificate"},
      {"--headless" + d + " --content-dir " + Quote(root_.string()) + s, "cannot read the settings file"},
  };
  // A refused command line explains itself on standard error, behind the program's name, and exits
  // with 2, the status a bad script line also gives.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::StartsWith("velvetine: "));
    EXPECT_THAT(r.err, testing::HasSubstr(c.says));
  }
  // Help was asked for, so it goes to standard output with status 0.
  RunResult help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, testing::HasSubstr("--headless"));
}

}  // namespace
