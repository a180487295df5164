/*
 * Answers the readings a script asks for, either an expression or a saved preference, in printed
 * form. ReadQuery tells the two apart by word count and hands preferences to ReadPref.
 */
#include "platform/backend/headless/driver/driver_query.h"

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/driver_expression.h"
#include "platform/prefs/player_prefs.h"

namespace {

Preferences& Store() {
  Preferences* store = PlayerPrefs::Store();
  if (!store) throw DriverError("no preference store is installed");
  return *store;
}

}  // namespace

DriverValue ReadPref(const std::string& kind, const std::string& key) {
  Preferences& store = Store();
  if (kind == "has") return TextValue(store.HasKey(key) ? "true" : "false");
  // The store answers with the default for a missing key or one of the other type: two defaults tell.
  if (kind == "text") {
    std::string a = store.GetString(key, "a"), b = store.GetString(key, "b");
    return a == b ? TextValue(a) : TextValue("<missing>");
  }
  if (kind == "int") {
    // A stored 7 answers 7 both times; a missing key answers 0 and then 1, and the difference
    // shows it.
    int32_t a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    return a == b ? IntValue(a) : TextValue("<missing>");
  }
  throw DriverError("unknown preference query '" + kind + "' (text, int or has)");
}

DriverValue ReadQuery(ScriptDriver&, const std::vector<DriverToken>& query, std::string* described) {
  // The raw word is passed on because the evaluator resolves quotes around child names itself.
  // described is filled first, so it is set even if the evaluation throws.
  if (query.size() == 1 && !query[0].quoted) {
    *described = query[0].raw;
    return FormatNode(EvaluateExpression(query[0].raw));
  }
  if (query.size() == 3 && !query[0].quoted && query[0].raw == "pref") {
    *described = "pref " + query[1].text + " " + query[2].text;
    return ReadPref(query[1].text, query[2].text);
  }
  throw DriverError("a query is a get expression or 'pref text|int|has KEY'");
}
