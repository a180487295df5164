/*
 * Ties each achievement's identifier to its name, title and level count in one table, which the
 * lookup, the reset and the type registration share. The entries point at the static strings, so
 * identifiers filled in by a reset show through the table without rebuilding it.
 */
#include "social/gpgs_ids.h"

#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"

const std::vector<GPGSIds::Entry>& GPGSIds::All() {
  static const std::vector<Entry> all = {
      {"achievement_wedding_week", "Wedding Week", 9, &achievement_wedding_week},
      {"achievement_hollywood_style", "Hollywood Style", 19, &achievement_hollywood_style},
      {"achievement_style_of_the_week", "Style of the Week", 29, &achievement_style_of_the_week},
      {"achievement_womens_lives", "Women's Lives", 39, &achievement_womens_lives},
      {"achievement_zerafine_wedding_day", "Zerafine Wedding Day", 49, &achievement_zerafine_wedding_day},
      {"achievement_wedding_star", "Wedding Star", 59, &achievement_wedding_star},
      {"achievement_wedding_dress_market", "Wedding Dress Market", 69, &achievement_wedding_dress_market},
      {"achievement_dreams_come_true", "Dreams Come True", 79, &achievement_dreams_come_true},
  };
  return all;
}

// Only an exact count matches: 29 gives the "Style of the Week" identifier, 30 gives null. The
// string found may itself be empty.
const std::string* GPGSIds::ForLevelCount(int32_t c) {
  for (const Entry& e : All())
    if (e.levelCount == c) return e.id;
  return nullptr;
}

void GPGSIds::ResetToLaunchValues() {
  const auto& ids = Settings::Current().achievementIds;
  for (const Entry& e : All()) {
    // Cleared first, so a name absent from the settings cannot keep its earlier identifier.
    e.id->clear();
    for (const auto& [name, id] : ids)
      if (name == e.name) *e.id = id;
    if (e.id->empty() && !ids.empty())
      Log::Write(std::string("GPGSIds: the settings give no identifier for ") + e.name);
  }
}

REGISTER_TYPE(GPGSIds) {
  for (const GPGSIds::Entry& e : GPGSIds::All()) type.Static(e.name, e.id);
  type.Reset(&GPGSIds::ResetToLaunchValues);
}
