/*
 * Watches the preferences store each frame until it reports a save problem, then shows the popup
 * once with the wrapped reason. Closing only hides the popup; told_ stays set, so the same
 * component never shows it again.
 */
#include "frontend/startup/save_problem_notice.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

void SaveProblemNotice::Update() {
  if (told_ || !PlayerPrefs::Store()) return;
  const std::string problem = PlayerPrefs::Store()->SaveProblem();
  if (problem.empty()) return;
  told_ = true;
  if (Message) Message->text = Wrap(problem, kLineWidth);
  if (Panel) Panel->SetActive(true);
}

void SaveProblemNotice::Close() {
  if (Panel) Panel->SetActive(false);
}

std::string SaveProblemNotice::Wrap(const std::string& text, size_t width) {
  std::string out, line;
  size_t pos = 0;
  auto flush = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    // Steps past the space; after the last word this lands beyond the text and ends the loop.
    pos = end + 1;
    // A file path longer than a line is broken at its slashes, else anywhere.
    while (word.size() > width) {
      if (!line.empty()) flush();
      // The slash found starts the next line, so a piece is at most `width` characters. A slash at
      // 0 would cut nothing and loop forever, hence the cut at `width`, which must be at least 1.
      size_t cut = word.rfind('/', width);
      if (cut == std::string::npos || cut == 0) cut = width;
      line = word.substr(0, cut);
      flush();
      word = word.substr(cut);
    }
    // The 1 is the joining space: at width 34, a line of 20 takes a word of 13 but not of 14.
    if (!line.empty() && line.size() + 1 + word.size() > width) flush();
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) flush();
  return out;
}

REGISTER_TYPE(SaveProblemNotice) {
  type.Field("Panel", &SaveProblemNotice::Panel);
  type.Field("Message", &SaveProblemNotice::Message);
  type.Property("told", &SaveProblemNotice::Told);
  type.Op("Close", &SaveProblemNotice::Close);
}
