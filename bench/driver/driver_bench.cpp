// The cost of a driver script of 10,000 `get` lines over the fixture scene: parsing, path resolution through
// the registry and value formatting, which every scenario script leans on.
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "platform/backend/headless/driver/script_driver.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/web/fake_web.h"
#include "scenes/fixture_scene.h"

namespace {

// Discards output, so the figure is the driver's and not the stream's.
class NullBuffer : public std::streambuf {
 protected:
  // Returning the character reports success; an end-of-file value would set the stream's badbit,
  // and later formatted output would be skipped instead of measured.
  int overflow(int c) override { return c; }
  // A count below n would mark the stream bad in the same way.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string TenThousandGets() {
  const char* lines[] = {
      "get FixtureCounter.count\n",
      "get FixtureCounter.speed\n",
      "get FixtureCounter.tint\n",
      "get FixtureCounter.pairs[0].PairList[3]\n",
      "get FixtureCounter/Panel/Title.text\n",
      "get FixtureCounter/0/1.fill\n",
      "get FixtureCounter.star.sprite\n",
      "get FixtureCounter/Panel/Hidden.shown\n",
      "get FixtureCounter/Scrollbar.value\n",
      "get /Canvas/PlusButton.enabled\n",
  };
  std::string script;
  // The index wraps over the ten lines, so each appears 1,000 times: i = 9 takes the last and i =
  // 10 the first again.
  for (int i = 0; i < 10000; ++i) script += lines[i % 10];
  return script;
}

void BM_TenThousandGets(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Reset();
  MemoryPreferences prefs;
  FakeDevice device;
  FakeWeb web;
  HeadlessAudio audio;
  PlayerPrefs::Install(&prefs);
  HeadlessApp(HeadlessServices{&device, &web, &audio}).InstallHooks();
  // Loaded once, after the preferences and hooks are installed, and shared by all iterations.
  Engine::Get().SetScenes({FixtureScene()});
  Engine::Get().LoadSceneNow(0);

  const std::string script = TenThousandGets();
  NullBuffer nothing;
  std::ostream out(&nothing);
  DriverOptions options;
  options.device = &device;
  for (auto _ : state) {
    // A stream read to its end gives nothing more, so each iteration wraps the script anew, and
    // that copy is timed too.
    std::istringstream in(script);
    ScriptDriver driver(out, options);
    if (driver.Run(in) != 0) {
      state.SkipWithError("the script failed");
      break;
    }
  }
  // The rate divides by the measured time: 50 iterations in 2 seconds give 500,000 / 2 = 250,000
  // lines/s.
  state.counters["lines/s"] =
      benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
  // The store is a local, so it must be uninstalled before this function returns.
  PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_TenThousandGets)->Unit(benchmark::kMillisecond);

}  // namespace
