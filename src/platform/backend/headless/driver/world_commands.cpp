// screenshot, load-scene, wait, frames, network, clock, random, log and expect-log: the picture, virtual
// time, the fake device and the log.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace {

// More frames than any script means: a typo such as `wait 1e9` is refused instead of running for days.
constexpr int64_t kMaxFrames = 60LL * 60 * 60 * 24;

// Refuses a word that reads as a real number instead of rounding it; `what` opens the message.
int64_t WholeNumber(const DriverToken& t, const char* what) {
  Arg a = t.ToArg();
  if (a.kind != Arg::Kind::Int) throw DriverError(std::string(what) + " must be an integer, got " + t.text);
  return a.i;
}

void WaitSeconds(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "wait SECONDS");
  Arg a = line.args[0].ToArg();
  if (a.kind != Arg::Kind::Int && a.kind != Arg::Kind::Real)
    throw DriverError("wait needs a number of seconds, got " + line.args[0].text);
  const double seconds = a.kind == Arg::Kind::Int ? static_cast<double>(a.i) : a.d;
  // Rounds to the nearest frame, because the float frame time is not exactly 1/60: 0.5 s comes to
  // about 29.999998 frames, which a plain cast would cut to 29 instead of 30. A wait of 0.005 s is
  // 0.3 frames and runs none.
  const double frames = std::round(seconds / d.FrameSeconds());
  // Written as a negated comparison so that NaN is refused along with negative numbers. Both tests
  // must come before the cast below, which is undefined for a value that does not fit. At 1/60 s a
  // frame, 86400 s rounds to 5184000 frames, just within the limit.
  if (!(seconds >= 0) || frames > kMaxFrames) throw DriverError("wait needs 0 to 86400 seconds");
  d.RunFrames(static_cast<int64_t>(frames));
}

void Frames(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "frames N");
  int64_t n = WholeNumber(line.args[0], "frames N");
  // Zero is allowed and runs nothing. A negative count would pass through the loop in RunFrames
  // without a word, so it is refused here.
  if (n < 0 || n > kMaxFrames) throw DriverError("frames needs 0 to 5184000 frames");
  d.RunFrames(n);
}

void Network(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "network on|off");
  const std::string& v = line.args[0].text;
  if (v != "on" && v != "off") throw DriverError("usage: network on|off");
  // Device() throws when the run has no fake device; a wrong word is reported before that.
  d.Device().SetReachable(v == "on");
}

void Clock(ScriptDriver& d, const DriverLine& line) {
  // The date contains spaces, so a script has to quote it to make it the single argument allowed
  // here.
  RequireArgs(line, 1, 1, "clock \"M/d/yyyy h:mm:ss AM|PM\"");
  auto when = DateTime::ParseUs(line.args[0].text);
  if (!when)
    throw DriverError("clock needs a date and time like \"12/17/2024 5:35:07 PM\", got " + line.args[0].text);
  d.Device().SetNow(*when);
}

void Random(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 2, SIZE_MAX, "random seed N  or  random next V1 V2 ...");
  const std::string& sub = line.args[0].text;
  if (sub == "seed") {
    RequireArgs(line, 2, 2, "random seed N");
    int64_t seed = WholeNumber(line.args[1], "random seed N");
    // A negative seed is accepted and wraps modulo 2^64, so -1 becomes 18446744073709551615, the
    // same on every run.
    d.Device().Seed(static_cast<uint64_t>(seed));
    return;
  }
  if (sub == "next") {
    // The values are gathered first and queued together after the loop, so one bad value in the
    // list means that none of them is queued.
    std::vector<int32_t> values;
    for (size_t i = 1; i < line.args.size(); ++i) {
      int64_t v = WholeNumber(line.args[i], "random next V1 V2 ...");
      // Checked while still 64 bits wide: 2147483648 is refused here, where the narrowing cast
      // would turn it into another number.
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw DriverError("random next takes 32-bit integers, got " + line.args[i].text);
      values.push_back(static_cast<int32_t>(v));
    }
    d.Device().QueueRandom(values);
    return;
  }
  throw DriverError("usage: random seed N  or  random next V1 V2 ...");
}

void PrintLog(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 0, 0, "log");
  // Since starts at the mark and moves it past what it returns, so a second `log` prints only
  // newer lines. The mark is shared with `expect-log`, which will not see lines printed here.
  for (const auto& l : Log::Since(d.LogMark(), &d.LogMark())) d.Out() << l << "\n";
}

void ExpectLog(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "expect-log \"TEXT\"");
  const std::string& wanted = line.args[0].text;
  // Uses up all new lines, not just those up to the match. If "a" and "b" were both logged before
  // `expect-log "a"`, a following `expect-log "b"` no longer finds its line.
  auto lines = Log::Since(d.LogMark(), &d.LogMark());
  for (const auto& l : lines)
    if (l.find(wanted) != std::string::npos) return;
  // An expectation that did not hold, so the script ends with status 1; the message tells an empty
  // log from one whose new lines lack the text.
  throw DriverExpectFailure(
      "log", lines.empty() ? "no new lines" : std::to_string(lines.size()) + " new lines without it",
      "a line containing \"" + wanted + "\"");
}

// Loads a scene again (the loaded one, or the one named) the way the game changes scenes, so a script can
// check what survives a load.
void LoadSceneCommand(ScriptDriver&, const DriverLine& line) {
  RequireArgs(line, 0, 1, "load-scene [NAME]");
  Engine& engine = Engine::Get();
  // A negative index stands for failure in both cases: no active scene, or no scene of that name.
  // The message below tells them apart by whether a name was given.
  const int index = line.args.empty() ? engine.ActiveScene() : engine.SceneIndex(line.args[0].text);
  if (index < 0) {
    std::string names;
    for (const SceneDef& s : engine.Scenes()) names += (names.empty() ? "" : ", ") + s.name;
    throw DriverError(line.args.empty() ? "no scene is loaded"
                                        : "no scene '" + line.args[0].text + "' (scenes: " + names + ")");
  }
  if (!engine.LoadSceneNow(index)) throw DriverError("the scene could not be loaded");
}

// Lets late art finish first, through the default argument of Screenshot. Without a screenshot
// hook, as in HeadlessApp::RunScript, the command throws and the script ends with status 2.
void ScreenshotCommand(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "screenshot FILE");
  d.Screenshot(line.args[0].text);
}

// The frame exactly as the player sees it now, art still on its way included (what a put-on's first
// frames look like).
void ScreenshotNowCommand(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 1, "screenshot-now FILE");
  d.Screenshot(line.args[0].text, false);
}

}  // namespace

// The handlers are local to this file and reachable only through this table, so this has to run
// before a script uses them; until then RunLine reports their names as unknown commands.
void RegisterWorldCommands() {
  RegisterDriverCommand("screenshot", ScreenshotCommand);
  RegisterDriverCommand("screenshot-now", ScreenshotNowCommand);
  RegisterDriverCommand("load-scene", LoadSceneCommand);
  RegisterDriverCommand("wait", WaitSeconds);
  RegisterDriverCommand("frames", Frames);
  RegisterDriverCommand("network", Network);
  RegisterDriverCommand("clock", Clock);
  RegisterDriverCommand("random", Random);
  RegisterDriverCommand("log", PrintLog);
  RegisterDriverCommand("expect-log", ExpectLog);
}
