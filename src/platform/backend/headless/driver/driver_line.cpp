/*
 * Splits a script line into a command and its arguments, keeping each word both as written and
 * with its quotes resolved. ParseDriverLine and UnquoteWord share ScanQuoted, so a word's raw form
 * resolves to the same text in either place. RestFrom cuts from the stored line by a word's begin
 * offset, so text must stay the exact line that was parsed.
 */
#include "platform/backend/headless/driver/driver_line.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Scans a quoted part starting at `i` (on the opening quote); leaves `i` after the closing quote.
bool ScanQuoted(std::string_view line, size_t& i, std::string* text, std::string* error) {
  ++i;
  while (i < line.size()) {
    char c = line[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\') {
      // A backslash must be followed by a quote or another backslash; one at the very end of the
      // line fails here too.
      if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
        *error = "bad escape in quoted text (only \\\" and \\\\ are allowed)";
        return false;
      }
      text->push_back(line[i + 1]);
      i += 2;
      continue;
    }
    text->push_back(c);
    ++i;
  }
  *error = "unterminated quoted text";
  return false;
}

}  // namespace

Arg DriverToken::ToArg() const {
  return quoted ? Arg::Text(text) : Arg::Parse(text);
}

std::string DriverLine::RestFrom(size_t index) const {
  if (index >= args.size()) return {};
  // Only a lone last word loses its quotes; with more words after it, the rest comes back as
  // written, with inner spacing and quotes kept.
  if (index + 1 == args.size() && args[index].quoted) return args[index].text;
  std::string_view rest = std::string_view(text).substr(args[index].begin);
  while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
  return std::string(rest);
}

bool UnquoteWord(std::string_view raw, std::string* text, std::string* error) {
  text->clear();
  size_t i = 0;
  while (i < raw.size()) {
    if (raw[i] == '"') {
      if (!ScanQuoted(raw, i, text, error)) return false;
    } else {
      // Outside quotes a backslash is an ordinary character and is copied.
      text->push_back(raw[i++]);
    }
  }
  return true;
}

bool ParseDriverLine(std::string_view line, int number, DriverLine* out, std::string* error) {
  *out = DriverLine();
  out->number = number;
  out->text = std::string(line);
  size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  // '#' marks a comment only as the first character after leading spaces; later it is part of a
  // word.
  if (i == line.size() || line[i] == '#') return true;

  std::vector<DriverToken> words;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    DriverToken t;
    t.begin = i;
    bool wholeQuoted = line[i] == '"';
    while (i < line.size() && !IsSpace(line[i])) {
      if (line[i] == '"') {
        size_t start = i;
        if (!ScanQuoted(line, i, &t.text, error)) return false;
        t.raw.append(line.substr(start, i - start));
        // Applies only to words that begin with a quote: "a"b is refused, while Panel/"Item (1)"
        // is one word with the text Panel/Item (1).
        if (wholeQuoted && i < line.size() && !IsSpace(line[i])) {
          *error = "quoted text must be followed by a space";
          return false;
        }
      } else {
        t.text.push_back(line[i]);
        t.raw.push_back(line[i]);
        ++i;
      }
    }
    t.quoted = wholeQuoted;
    words.push_back(std::move(t));
  }
  if (words.front().quoted) {
    *error = "a line must start with a command";
    return false;
  }
  out->command = words.front().text;
  out->args.assign(words.begin() + 1, words.end());
  return true;
}
