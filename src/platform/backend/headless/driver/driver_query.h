// The left-hand side of `expect`, and the readings that `get` and `pref` print: a get expression, or a
// preference query (`pref text KEY`, `pref int KEY`, `pref has KEY`).
#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/driver/driver_line.h"
#include "platform/backend/headless/driver/driver_value.h"

class ScriptDriver;

// The value of a query and, in `described`, the query as messages name it. Throws DriverError.
DriverValue ReadQuery(ScriptDriver& driver, const std::vector<DriverToken>& query, std::string* described);
// A preference reading: kind "text" or "int" (<missing> when the key is absent or of the other type) or
// "has" (true/false). Throws DriverError for another kind or when no store is installed.
DriverValue ReadPref(const std::string& kind, const std::string& key);
