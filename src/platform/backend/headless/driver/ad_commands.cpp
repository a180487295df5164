// ad ...: the simulated ad networks from a script.
//   ad fill NETWORK KIND ok|fail|failN ["ERROR TEXT"]   how the next loads go (NETWORK, KIND may be "all")
//   ad showing                                           prints what is on screen, one advert a line
//   ad close | ad earn | ad destroy                      the close control; the countdown ends; the ad's
//                                                        activity goes away without a close
//   ad click                                             the player taps the full-screen advert (else the
//                                                        first banner)
//   ad requests [NETWORK KIND [== N]]                    load requests made so far (or expects a count)
#include <string>
#include <vector>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/services/ads/ad_networks.h"

namespace {

// Turns absent networks into a DriverError, so the script fails with a reason and no caller has to
// test for null.
AdNetworks& Networks() {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks) throw DriverError("the ad networks are not running in this game");
  return *networks;
}

// Returns a list even for a single network, so Fill can loop the same way over one word or "all".
std::vector<AdNetworkName> NetworksNamed(const std::string& word) {
  if (word == "all") return {std::begin(kAdNetworks), std::end(kAdNetworks)};
  if (auto n = ParseAdNetwork(word)) return {*n};
  throw DriverError("unknown ad network '" + word + "' (admob, facebook, all)");
}

std::vector<AdKind> KindsNamed(const std::string& word) {
  if (word == "all") return {std::begin(kAdKinds), std::end(kAdKinds)};
  if (auto k = ParseAdKind(word)) return {*k};
  throw DriverError("unknown ad kind '" + word + "' (banner, interstitial, rewarded, all)");
}

// The subcommand counts as an argument, hence 4 or 5. "ad fill all banner fail2" sets the banner
// rule of each network and leaves the other kinds alone.
void Fill(ScriptDriver&, const DriverLine& line) {
  RequireArgs(line, 4, 5, "ad fill NETWORK KIND ok|fail|failN [\"ERROR TEXT\"]");
  AdNetworks& networks = Networks();
  for (AdNetworkName n : NetworksNamed(line.args[1].text))
    for (AdKind k : KindsNamed(line.args[2].text)) {
      // Works on a copy of the current rule and installs it only after the word has parsed, so a
      // bad word throws before this pair's rule changes.
      AdFillRule rule = networks.Fill().Rule(n, k);
      if (!ParseFillWord(line.args[3].text, &rule))
        throw DriverError("ad fill needs ok, fail or failN (fail the first N loads), got " +
                          line.args[3].text);
      // Without a fifth argument the error goes back to the network's default, so a text given by
      // an earlier fill does not linger.
      rule.error = line.args.size() == 5 ? line.args[4].text : std::string(DefaultAdError(n));
      networks.SetRule(n, k, rule);
    }
}

// The argument count picks the form: 1 prints a line for every network and kind, 3 prints one
// count, 5 compares it. With 2 or 4 the line is rejected.
void Requests(ScriptDriver& d, const DriverLine& line) {
  AdNetworks& networks = Networks();
  if (line.args.size() == 1) {
    for (AdNetworkName n : kAdNetworks)
      for (AdKind k : kAdKinds)
        d.Out() << AdNetworkWord(n) << " " << AdKindWord(k) << " " << networks.Network(n).Requests(k) << "\n";
    return;
  }
  if (line.args.size() != 3 && line.args.size() != 5)
    throw DriverError("usage: ad requests [NETWORK KIND [== N]]");
  // The words go straight to the parsers, without the "all" that fill accepts, because this form
  // reads a single counter.
  auto n = ParseAdNetwork(line.args[1].text);
  auto k = ParseAdKind(line.args[2].text);
  if (!n || !k)
    throw DriverError(
        "ad requests needs a network (admob, facebook) and a kind (banner, "
        "interstitial, rewarded)");
  const int count = networks.Network(*n).Requests(*k);
  if (line.args.size() == 3) {
    d.Out() << count << "\n";
    return;
  }
  // The wanted count must parse as an integer, so "== two" is a usage error and not a failed
  // expectation.
  Arg wanted = line.args[4].ToArg();
  if (line.args[3].text != "==" || wanted.kind != Arg::Kind::Int)
    throw DriverError("usage: ad requests NETWORK KIND == N");
  // With one load made, "ad requests admob banner == 2" fails as "ad requests admob banner: got 1,
  // wanted 2".
  if (wanted.i != count)
    throw DriverExpectFailure("ad requests " + line.args[1].text + " " + line.args[2].text,
                              std::to_string(count), std::to_string(wanted.i));
}

// The first check guarantees that a subcommand exists and allows for the longest form; fill and
// requests then check their own counts, and the rest are narrowed to no further arguments.
void Ad(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 1, 5, "ad fill|showing|close|earn|destroy|click|requests ...");
  const std::string& sub = line.args[0].text;
  if (sub == "fill") return Fill(d, line);
  if (sub == "requests") return Requests(d, line);
  RequireArgs(line, 1, 1, "ad showing|close|earn|destroy|click");
  AdScreen& screen = Networks().Screen();
  // Returns before the check on done, so printing is not reported as a failure when no advert is
  // up.
  if (sub == "showing") {
    d.Out() << screen.Describe() << "\n";
    return;
  }
  bool done = false;
  if (sub == "close")
    done = screen.Close();
  else if (sub == "earn")
    done = screen.Earn();
  else if (sub == "destroy")
    done = screen.Destroy();
  else if (sub == "click") {
    // A full-screen advert takes the tap even when banners are present; a banner is clicked only
    // without one. With neither, done stays false and the line fails below.
    const AdScreen::View* full = screen.FullScreen();
    if (full)
      done = screen.Click(full->ad.get());
    else if (!screen.Banners().empty())
      done = screen.Click(screen.Banners().front().ad.get());
  } else {
    throw DriverError("unknown ad command '" + sub +
                      "' (fill, showing, close, earn, destroy, click, requests)");
  }
  // An action that the screen did not take stops the script as a DriverError. The text for earn
  // differs because an advert may be on screen without a countdown.
  if (!done)
    throw DriverError("ad " + sub + ": " +
                      (sub == "earn" ? std::string("no rewarded video is counting down")
                                     : std::string("no advert is on screen")));
}

}  // namespace

void RegisterAdCommands() {
  RegisterDriverCommand("ad", Ad);
}
