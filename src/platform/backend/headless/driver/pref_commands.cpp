// pref text|int|has KEY, pref set-text|set-int KEY VALUE, pref dump: the saved preferences.
#include <limits>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/driver_query.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/prefs/player_prefs.h"

namespace {

constexpr const char* kForm = "pref text|int|has KEY  or  pref set-text|set-int KEY VALUE  or  pref dump";

// Throws when there is no store, so the commands below can use the result directly.
Preferences& Store() {
  Preferences* store = PlayerPrefs::Store();
  if (!store) throw DriverError("no preference store is installed");
  return *store;
}

void Pref(ScriptDriver& d, const DriverLine& line) {
  // A first, loose bound that makes args[0] exist; each form then checks its own exact count.
  RequireArgs(line, 1, 3, kForm);
  const std::string& sub = line.args[0].text;
  if (sub == "dump") {
    RequireArgs(line, 1, 1, "pref dump");
    for (const auto& e : Store().Dump())
      d.Out() << "pref " << (e.isInt ? "int " : "text ") << e.key << " = "
              << (e.isInt ? std::to_string(e.value) : e.text) << "\n";
    return;
  }
  // Only these three kinds reach ReadPref, so its unknown-kind error cannot arise from this
  // command.
  if (sub == "text" || sub == "int" || sub == "has") {
    RequireArgs(line, 2, 2, "pref text|int|has KEY");
    const std::string& key = line.args[1].text;
    d.Out() << "pref " << sub << " " << key << " = " << ReadPref(sub, key).text << "\n";
    return;
  }
  if (sub == "set-text") {
    RequireArgs(line, 3, 3, "pref set-text KEY VALUE");
    // Uses text, not raw, so quotes around a value with spaces are not saved.
    Store().SetString(line.args[1].text, line.args[2].text);
    return;
  }
  if (sub == "set-int") {
    RequireArgs(line, 3, 3, "pref set-int KEY VALUE");
    Arg a = line.args[2].ToArg();
    // Checked before the cast to int32_t, which would otherwise change the number: 2147483647 is
    // stored, 2147483648 is refused. A quoted "5" is refused as well, since ToArg makes it text.
    if (a.kind != Arg::Kind::Int || a.i < std::numeric_limits<int32_t>::min() ||
        a.i > std::numeric_limits<int32_t>::max())
      throw DriverError("pref set-int needs a 32-bit integer, got " + line.args[2].text);
    Store().SetInt(line.args[1].text, static_cast<int32_t>(a.i));
    return;
  }
  // Reached when the first word is none of the known forms.
  throw DriverError(std::string("usage: ") + kForm);
}

}  // namespace

void RegisterPrefCommands() {
  RegisterDriverCommand("pref", Pref);
}
