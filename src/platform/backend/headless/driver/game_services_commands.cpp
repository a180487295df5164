// achievements: each achievement as the installed game services hold it, one line each:
//   NAME ID unlocked "M/d/yyyy h:mm:ss AM|PM"   or   NAME ID locked
// achievements unlocked N: the same lines, then expects exactly N of them unlocked.
#include <string>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/services/game_services.h"

namespace {

void Achievements(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 0, 2, "achievements  or  achievements unlocked N");
  int64_t wanted = -1;
  if (!line.args.empty()) {
    Arg n = line.args.size() == 2 ? line.args[1].ToArg() : Arg();
    if (line.args[0].text != "unlocked" || n.kind != Arg::Kind::Int || n.i < 0)
      throw DriverError("usage: achievements  or  achievements unlocked N");
    wanted = n.i;
  }
  const auto records = GameServices::Current().Achievements();
  int64_t unlocked = 0;
  if (records.empty()) d.Out() << "no achievements (no game services, or no identifiers in the settings)\n";
  for (const AchievementRecord& a : records) {
    d.Out() << a.name << " " << a.id << " " << (a.unlocked ? "unlocked" : "locked");
    if (a.unlocked) d.Out() << " \"" << a.unlockedAt << "\"";
    d.Out() << "\n";
    unlocked += a.unlocked ? 1 : 0;
  }
  if (wanted >= 0 && unlocked != wanted)
    throw DriverExpectFailure("achievements unlocked", std::to_string(unlocked), std::to_string(wanted));
}

}  // namespace

void RegisterGameServicesCommands() {
  RegisterDriverCommand("achievements", Achievements);
}
