// One line of an automation script split into words. A word is a run of characters up to a space; a
// "quoted" part may hold spaces and the escapes \" and \\. A word that is quoted as a whole is text; other
// words keep their quotes in `raw` so that expressions can quote a child's name (Panel/"Item (1)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/registry.h"

struct DriverToken {
  std::string raw;      // as written, quotes and escapes included
  std::string text;     // quotes removed and escapes resolved
  bool quoted = false;  // the whole word was one quoted part
  size_t begin = 0;     // offset of the word in the line

  // The word as a call argument: quoted words are text, others read as numbers, true/false or text.
  Arg ToArg() const;
};

struct DriverLine {
  int number = 0;    // 1-based line number in the script
  std::string text;  // the line as written
  std::string command;
  std::vector<DriverToken> args;  // the words after the command

  // The line from argument `index` to its end, trimmed; a single quoted word there is returned unquoted.
  std::string RestFrom(size_t index) const;
};

// Splits a line; false with `error` set for an unterminated quote, a bad escape or a quote glued to the
// word after it. A blank line or a comment yields an empty command.
bool ParseDriverLine(std::string_view line, int number, DriverLine* out, std::string* error);

// Resolves the quotes and escapes of `raw` (the inverse of how a word is written).
bool UnquoteWord(std::string_view raw, std::string* text, std::string* error);
