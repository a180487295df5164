// The retry delay of the ad adapters, stored by the remote configuration as decimal seconds. A value that
// is not a decimal number (the document comes from outside) falls back to the default of 30 seconds, with
// a log line, instead of failing.
#pragma once

#include <string>

inline constexpr float kDefaultAdLoadTime = 30.0f;

// `text` as seconds: digits with an optional fraction ("12.5"), blanks around allowed; otherwise 30, and a
// log line naming `key` and the text.
float ParseAdLoadTime(const std::string& text, const std::string& key);
