// The driver's `reward KEY INDEX VIDEO`: grants an earned rewarded video for that request through the
// installed reward step, as an ad network does once its video has been watched to the end. Scripts earn
// videos with it while no network serves them.
#include <limits>

#include "ads/reward_step.h"
#include "platform/backend/headless/driver/driver_command.h"

namespace {

int32_t Whole(const DriverToken& token, const char* what) {
  const Arg a = token.ToArg();
  if (a.kind != Arg::Kind::Int || a.i < std::numeric_limits<int32_t>::min() ||
      a.i > std::numeric_limits<int32_t>::max())
    throw DriverError(std::string("reward: ") + what + " must be a 32-bit integer, got " + token.text);
  return static_cast<int32_t>(a.i);
}

void Reward(ScriptDriver&, const DriverLine& line) {
  RequireArgs(line, 3, 3, "reward KEY INDEX VIDEO");
  RewardStep* step = RewardStep::Current();
  if (!step) throw DriverError("reward: no reward step is installed");
  step->Reward(RewardRequest{line.args[0].text, Whole(line.args[1], "INDEX"), Whole(line.args[2], "VIDEO")});
}

[[maybe_unused]] const bool registered = [] {
  RegisterDriverCommand("reward", Reward);
  return true;
}();

}  // namespace
